// Writing a file so that its name shows either the old file or the whole new
// one: the new file is written apart and takes the name only once complete.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace zv {

// The file a path names at the end of its symbolic links, as editors save: a
// link keeps pointing at the file, which gets the new contents. A link to
// nothing yet names the file to make. Other paths stay as they are.
std::string FollowLinks(std::string path);

// Whether a writer may put a new file in the place of target (a path at the
// end of its links, as FollowLinks gives it): when nothing is there yet, or
// when this user may write the file there. Renaming over a file needs only
// the folder's permission, so every writer that replaces a file asks this
// first: a file the user made read-only is never replaced.
bool MayReplace(const std::string& target);

// Forces the contents of the file open as fd onto the device, so that a
// power cut just after it takes an old file's name cannot leave an empty
// file in place of the user's. False when the device says it failed.
bool FlushToDevice(int fd);

// Lets write() fill a new file in the target's folder (the file at the end of
// path's links), then puts it in the target's place; false, with the target
// untouched and nothing left beside it, when anything fails. Only a regular
// file is replaced: a FIFO, a device or a folder is refused. Nobody gains or
// loses access through a save: the new file takes the replaced file's owner,
// group, extended attributes (its ACL) and mode, special bits included,
// once its contents are written. Where it cannot (a file of another user
// that this one may write, a file of several names), the new contents are
// written into the old file's own place, its old contents kept beside it
// until the new ones are whole (platform/in_place_writer.h). The new file has no name while it is written where
// the file system allows it (write() then gets a /proc/self/fd path to open),
// elsewhere a hidden temporary (platform/save_temporaries.h); temporaries
// that killed writers left in the folder are removed first. A file that
// MayReplace refuses is left alone: false at once. A new file that replaces
// a file outside the program's work folders (platform/work_folder.h) is
// forced onto the device before it takes the name; the work folders' own
// files, which die with the process, are not.
bool WriteReplacing(const char* path, const std::function<bool(const std::string& tempPath)>& write);
// The same for writers of a stdio stream: write() gets the new file open for
// writing, at its start.
bool WriteReplacingStream(const char* path, const std::function<bool(std::FILE*)>& write);

// Puts the whole file fresh (written by this process in the folder of
// target, a path at the end of its links) in target's place as
// WriteReplacing puts its new file; false, with fresh removed and target as
// it was, when that fails.
bool ReplaceWithFile(const std::string& fresh, const std::string& target);

// The call that opens a file without a name in a folder: open() with
// O_TMPFILE. Tests put in one that fails as on a file system without it;
// returns the call it replaces.
using OpenUnnamedCall = int (*)(const char* dir, int flags, unsigned mode);
OpenUnnamedCall SetOpenUnnamedCall(OpenUnnamedCall call);

// The call that FlushToDevice makes: fsync(). Tests put in one that counts
// the calls or fails; returns the call it replaces.
using SyncCall = int (*)(int fd);
SyncCall SetSyncCall(SyncCall call);

}  // namespace zv
