// Writing a file so that its name shows either the old file or the whole new
// one: the new file is written apart and takes the name only once complete.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace zv {

class SaveTarget;

// Lets write() fill a new file in the target's folder (the file at the end of
// path's links, followed as platform/files/save_target.h allows), then puts it
// in the target's place; false, with the target untouched and nothing left
// beside it, when anything fails. Only a regular file is replaced: a FIFO, a
// device or a folder is refused, and so is a path through a link that another
// user planted in a shared folder.
//
// Nobody gains or loses access through a save: the new file takes the
// replaced file's owner, group, extended attributes (its ACL) and mode,
// special bits included, once its contents are written, all read from the
// file examined before the write; it takes the name only while the name still
// holds that file. Where it cannot carry them (a file of another user that
// this one may write, a file of several names), the new contents are written
// into the old file's own place, its old contents kept beside it until the
// new ones are whole (platform/files/in_place_writer.h, which also tells what
// the system clears on such a write). Attributes this user cannot see (trusted.*)
// are not carried.
//
// The new file has no name while it is written where the file system allows
// it, elsewhere a hidden temporary (platform/files/save_temporaries.h);
// write() gets a /proc/self/fd path to open where /proc is there. Temporaries that
// killed writers left in the folder are removed first. A file this user may
// not write (one made read-only) is left alone, though the folder's
// permission would let a rename replace it: false at once. A new file that replaces a file
// outside the program's work folders (platform/work_folder.h) is forced onto
// the device before it takes the name; the work folders' own files, which die
// with the process, are not.
bool WriteReplacing(const char* path, const std::function<bool(const std::string& tempPath)>& write);
// The same for writers of a stdio stream: write() gets the new file open for
// writing, at its start.
bool WriteReplacingStream(const char* path, const std::function<bool(std::FILE*)>& write);

// The same for a target that SaveTarget::Resolve has found and nothing has
// examined yet: a caller that holds the target's folder (a lock on it) writes
// into that folder, whatever its path names meanwhile.
bool WriteReplacingStream(SaveTarget& target, const std::function<bool(std::FILE*)>& write);

}  // namespace zv
