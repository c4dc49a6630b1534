// Temporaries of the writers that replace a file only once the new one is
// whole: hidden files beside the target named ".zvsave-<pid>-<hex>-<n>",
// <pid> being the writing process. A writer killed part way leaves its
// temporary behind; a later save into the same folder removes it.
#pragma once

#include <string>

namespace zv {

// A fresh name for a temporary in dir (dir + "/.zvsave-..."); the caller
// creates it exclusively and asks again when the name is taken.
std::string SaveTemporaryName(const std::string& dir);

// Removes from dir the temporaries of writers that no longer run (and the
// lock file and the temporary that Qt makes under such a name, "<name>.lock"
// and "<name>." with six letters): only files of this user, of exactly those
// names, untouched for ten minutes, whose process has ended or
// started after the file was last written (its number taken by another
// process). Each folder is looked through once a run; while it holds
// temporaries that may still be in use, those are looked at again at each
// call (the folder's other names are not read again).
void RemoveStaleSaveTemporaries(const std::string& dir);

}  // namespace zv
