// Writing a whole new file into an existing file's own place, for a file that
// a new file could not stand in for (another user's, one of several names):
// the file keeps its owner, group, attributes and every name. Its old
// contents wait beside it, as "<name>.~N~", until the new ones are on the
// device, so a kill or a full disk part way loses nothing. That name appears
// only once the copy is whole and on the device: any "<name>.~N~" there is
// the whole file as it was. The name itself is on the device before the
// file's first byte changes, so a power cut cannot leave a half-new file
// without its copy. Where the copy cannot take a name that way (a file
// system with neither hard links nor a rename that refuses to replace a
// name), nothing is written.
//
// The system clears a file's set-user-id and set-group-id bits and its file
// capabilities when anyone without the right to keep them writes into it.
// Its owner's save puts the bits back; another user's cannot, and the file
// is saved without them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace zv {

class SaveTarget;

// Puts the contents of the file open as from (read from its start) into the
// file that target examined, and forces them onto the device; its
// modification time becomes from's when that is later. False when anything
// fails, or the name no longer holds the examined file: the old contents are
// then written back (and their copy removed), or, where even that fails,
// their copy stays beside the file. The copy needs the folder's write
// permission and the file's read permission; without them nothing is
// written. A name too long to take ".~N~" is shortened for the copy.
bool OverwriteInPlace(int from, const SaveTarget& target);

// The call that writes into the target: pwrite(). Tests put in one that
// fails as a full disk does; returns the call it replaces.
using WriteAtCall = ssize_t (*)(int fd, const void* data, size_t size, off_t offset);
WriteAtCall SetInPlaceWriteCall(WriteAtCall call);
// The same for the writes of the copy of the old contents.
WriteAtCall SetOldCopyWriteCall(WriteAtCall call);

// The name of the n-th copy of name's old contents, "<name>.~<n>~", its name
// part shortened (never within a UTF-8 character) where the whole would be
// longer than longest bytes.
std::string OldCopyName(const std::string& name, int n, std::size_t longest);

}  // namespace zv
