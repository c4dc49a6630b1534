// What a file carries besides its bytes: its owner and group, its extended
// attributes (an access control list among them) and its mode. A file that
// takes another's place by a rename must carry them all, or a save changes
// who may read or write the user's file.
#pragma once

#include <sys/stat.h>

namespace zv {

// Gives the new file open as fd what the old file carries: owner and group,
// then the extended attributes, then the mode with its set-id and sticky
// bits (last: a write or a change of owner clears set-id bits). The old file
// is the one open as examined (read-only, or as a path: see
// platform/files/save_target.h), which old describes; its attributes come from
// that file, never from whatever its name holds by now. The new file must
// hold its contents already. False when the new file cannot carry them all
// as they are — the old file has several names, belongs to another user or
// to a group this user is not in, or has an attribute this user may not set
// — and the old file is then to be written in its own place. Attributes this
// user cannot see (trusted.*, which only root may read) are not carried.
// An owner, group or mode the new file has already is not set again: a file
// system that gives every file the same ones (FAT through FUSE) may not know
// how to change them.
bool CarryFileAttributes(int fd, int examined, const struct stat& old);

// The calls that give the new file its owner and group, and its mode:
// fchown() and fchmod(). Tests put in ones that fail as on a file system
// that cannot change them; returns the ones they replace.
struct OwnerAndModeCalls {
  int (*changeOwner)(int fd, uid_t user, gid_t group);
  int (*changeMode)(int fd, mode_t mode);
};
OwnerAndModeCalls SetOwnerAndModeCalls(OwnerAndModeCalls calls);

}  // namespace zv
