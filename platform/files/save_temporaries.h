// Temporaries of the writers that replace a file only once the new one is
// whole: hidden files beside the target named ".zvsave-<pid>-<hex>-<n>",
// <pid> being the writing process. A writer killed part way leaves its
// temporary behind; a later save into the same folder removes it.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace zv {

// A fresh name for a temporary, made relative to its folder's descriptor;
// the caller creates it exclusively and asks again when the name is taken.
std::string SaveTemporaryLeaf();

// Removes from the folder open as folder (as a path will do: the folder a
// save resolved and holds, whatever its path dir names meanwhile) what
// writers that no longer run left there, and nothing else. A leftover is a
// regular file of this user, of one name, called as a temporary is (or as
// the lock file and the temporary that QSettings made under such a name in
// earlier versions, "<name>.lock" and "<name>." with six letters), untouched
// for ten minutes, whose process has ended or started after the file was
// last written (its number taken by another process); or a private folder of
// that name that an earlier version's profile writer left, mode 0700,
// holding nothing but the files that writer made.
//
// A name is no proof: whoever may write the folder may rename an entry to
// it. A rename sets the entry's inode change time (ctime) and leaves its
// modification time (mtime); a writer's temporary has its inode changed
// last a moment after its contents, so an entry changed well after its
// contents stays, with everything in it.
//
// Each folder (known by dir) is looked through once a run; while it holds
// temporaries that may still be in use, those are looked at again at each
// call (the folder's other names are not read again).
void RemoveStaleSaveTemporaries(int folder, const std::string& dir);

// What the sweep reads of the time: the time now, and when a process
// started in seconds since the epoch (nothing when the system does not
// tell). Tests put in their own; returns the ones they replace.
struct SweepClock {
  std::time_t (*now)();
  std::optional<double> (*started)(pid_t pid);
};
SweepClock SetSweepClock(SweepClock clock);

}  // namespace zv
