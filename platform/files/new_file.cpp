/*
 * Makes new files in a folder, forces files onto the device and gives files names, each through a
 * system call held in an atomic pointer. Tests swap those calls with the setters, and a null call
 * puts the real one back. A new file is unnamed (O_TMPFILE) where /proc is reachable, else a
 * hidden temporary whose name goes back through leaf.
 */
#include "platform/files/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/files/save_temporaries.h"

namespace zv {
namespace {

int OpenUnnamedIn(int folder, int flags, unsigned mode) { return ::openat(folder, ".", flags, mode_t(mode)); }

std::atomic<OpenUnnamedCall> g_openUnnamed{&OpenUnnamedIn};

int Sync(int fd) { return ::fsync(fd); }

std::atomic<SyncCall> g_sync{&Sync};

int Link(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return ::linkat(fromFolder, from, toFolder, to, flags);
}

int Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}

std::atomic<LinkCall> g_link{&Link};
std::atomic<RenameCall> g_rename{&Rename};

}  // namespace

bool ProcFdsReachable() {
  // Checked once per process through the static, so later changes to /proc are not seen.
  static const bool reachable = access("/proc/self/fd", X_OK) == 0;
  return reachable;
}

bool FlushToDevice(int fd) {
  for (;;) {
    // Only EINTR retries the sync; any other error returns false at once.
    if (g_sync.load()(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

int OpenNewFile(int folder, unsigned mode, std::string& leaf) {
  leaf.clear();
  // Without /proc an unnamed file could never be named later through ProcFdPath, so none is made.
  if (ProcFdsReachable()) {
    const int fd = g_openUnnamed.load()(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
  }
  // Up to 100 fresh names; any error but EEXIST ends the tries, and leaf is cleared so a failure
  // reports no name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    leaf = SaveTemporaryLeaf();
    const int fd = openat(folder, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  leaf.clear();
  return -1;
}

std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

OpenUnnamedCall SetOpenUnnamedCall(OpenUnnamedCall call) {
  return g_openUnnamed.exchange(call ? call : &OpenUnnamedIn);
}

SyncCall SetSyncCall(SyncCall call) { return g_sync.exchange(call ? call : &Sync); }

int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return g_link.load()(fromFolder, from, toFolder, to, flags);
}

int RenameAt(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  return g_rename.load()(fromFolder, from, toFolder, to, flags);
}

LinkCall SetLinkCall(LinkCall call) { return g_link.exchange(call ? call : &Link); }

RenameCall SetRenameCall(RenameCall call) { return g_rename.exchange(call ? call : &Rename); }

}  // namespace zv
