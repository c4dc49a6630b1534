// What the writers share: a new file made in a folder, the /proc path of a
// descriptor, and forcing a file onto the device. The writers that replace a
// file (platform/files/replacing_writer.h), write one in its own place
// (platform/files/in_place_writer.h) or carry its attributes
// (platform/files/file_attributes.h) all build on these and on nothing of
// each other's but what their headers say.
#pragma once

#include <sys/types.h>

#include <string>

namespace zv {

// Forces the contents of the file (or folder) open as fd onto the device, so
// that a power cut just after it takes an old file's name cannot leave an
// empty file in place of the user's. False when the device says it failed.
bool FlushToDevice(int fd);

// A new file in the folder open as folder, open for reading and writing:
// without a name (O_TMPFILE, leaf empty) where the file system allows one and
// /proc, through which such a file is named later, is there; elsewhere a
// hidden temporary (platform/files/save_temporaries.h) named leaf. -1 when
// neither can be made. The kernel applies the user's umask to mode, as for
// any new file; the process umask is never touched, since the tile workers
// save from several threads at once.
int OpenNewFile(int folder, unsigned mode, std::string& leaf);

// The path through which the file open as fd is reached in /proc: the file
// itself, whatever its name holds now.
std::string ProcFdPath(int fd);

// Whether files open in this process are reached through /proc/self/fd.
bool ProcFdsReachable();

// The call that opens a file without a name in a folder: openat() with
// O_TMPFILE. Tests put in one that fails as on a file system without it;
// returns the call it replaces.
using OpenUnnamedCall = int (*)(int folder, int flags, unsigned mode);
OpenUnnamedCall SetOpenUnnamedCall(OpenUnnamedCall call);

// The call that FlushToDevice makes: fsync(). Tests put in one that counts
// the calls or fails; returns the call it replaces.
using SyncCall = int (*)(int fd);
SyncCall SetSyncCall(SyncCall call);

// linkat() and renameat2(), the calls that give a file a name, made through
// seams: tests put in ones that fail as on a file system without hard links
// or without a rename that refuses to replace a name (FAT through FUSE);
// the setters return the calls they replace.
int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int RenameAt(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
using LinkCall = int (*)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
LinkCall SetLinkCall(LinkCall call);
using RenameCall = int (*)(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
RenameCall SetRenameCall(RenameCall call);

}  // namespace zv
