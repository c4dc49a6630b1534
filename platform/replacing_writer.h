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

// Lets write() fill a new file in the target's folder (the file at the end of
// path's links), then puts it in the target's place; false, with the target
// untouched and nothing left beside it, when anything fails. A replaced file
// keeps its permissions. The new file has no name while it is written where
// the file system allows it (write() then gets a /proc/self/fd path to open),
// elsewhere a hidden temporary (platform/save_temporaries.h); temporaries
// that killed writers left in the folder are removed first.
bool WriteReplacing(const char* path, const std::function<bool(const std::string& tempPath)>& write);
// The same for writers of a stdio stream: write() gets the new file open for
// writing, at its start.
bool WriteReplacingStream(const char* path, const std::function<bool(std::FILE*)>& write);

// The call that opens a file without a name in a folder: open() with
// O_TMPFILE. Tests put in one that fails as on a file system without it;
// returns the call it replaces.
using OpenUnnamedCall = int (*)(const char* dir, int flags, unsigned mode);
OpenUnnamedCall SetOpenUnnamedCall(OpenUnnamedCall call);

}  // namespace zv
