// Writing a whole new file into an existing file's own place, for a file that
// a new file could not stand in for (another user's, one of several names):
// the file keeps its owner, group, mode, attributes and every name. Its old
// contents wait beside it, as "<name>.~N~", until the new ones are on the
// device, so a kill or a full disk part way loses nothing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace zv {

// Puts the contents of the file open as from (read from its start) into
// target, the file old describes, and forces them onto the device; its
// modification time becomes from's when that is later. False when anything
// fails: the old contents are then written back (and their copy removed), or,
// where even that fails, their copy stays beside the file. The copy needs
// the folder's write permission and the file's read permission; without
// them nothing is written.
bool OverwriteInPlace(int from, const std::string& target, const struct stat& old);

// The call that writes into the target: pwrite(). Tests put in one that
// fails as a full disk does; returns the call it replaces.
using WriteAtCall = ssize_t (*)(int fd, const void* data, size_t size, off_t offset);
WriteAtCall SetInPlaceWriteCall(WriteAtCall call);

}  // namespace zv
