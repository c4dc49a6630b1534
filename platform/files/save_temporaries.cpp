#include "platform/files/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace zv {
namespace {

const char kPrefix[] = ".zvsave-";

// A temporary untouched for less than this may belong to a writer that this
// process cannot see (another machine on a shared folder, another pid
// namespace); such a writer touches its file at every write.
constexpr std::time_t kMinimumAge = 10 * 60;
// Slack between a process's start time as the kernel tells it (whole seconds
// of boot time plus clock ticks) and a file's modification time.
constexpr double kStartSlack = 60.0;
// How long after its last write a writer may still change a temporary's
// inode: it gives the new file the old one's owner, attributes and mode
// right after the last byte. (A file without a name gets one only after it
// is forced onto the device, just before the rename: a kill between the two
// leaves a file that the sweep keeps.)
constexpr std::time_t kChangeAfterWrite = 10;

// Reads a decimal number as "%d" or "%u" writes one (no sign, no leading
// zero, at most ten digits) from name at pos; false when none is there.
bool ReadNumber(const std::string& name, std::size_t& pos, unsigned long long& value) {
  std::size_t end = pos;
  while (end < name.size() && end - pos < 11 && name[end] >= '0' && name[end] <= '9') ++end;
  if (end == pos || end - pos > 10 || (name[pos] == '0' && end - pos > 1)) return false;
  value = std::stoull(name.substr(pos, end - pos));
  pos = end;
  return true;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What follows a temporary's name in the names that earlier versions made
// under it: their profile writer had QSettings write a copy of the profile
// under a temporary's name, which QSettings locked with "<name>.lock" and
// wrote through QSaveFile, whose named temporary (a file system without
// files that have no name, or the moment before the rename) is "<name>."
// and six letters.
bool IsCompanionSuffix(const std::string& name, std::size_t pos) {
  if (pos == name.size()) return true;
  if (name.compare(pos, std::string::npos, ".lock") == 0) return true;
  if (name.size() - pos != 7 || name[pos] != '.') return false;
  for (std::size_t i = pos + 1; i < name.size(); ++i)
    if (!IsLetter(name[i])) return false;
  return true;
}

// The writing process of a name that the writers make, or nothing for any
// other name: ".zvsave-<pid>-<8 hex>-<n>" exactly as SaveTemporaryLeaf
// spells it, alone or with a companion's suffix (above).
std::optional<pid_t> WriterOf(const std::string& name) {
  const std::size_t prefix = sizeof kPrefix - 1;
  if (name.compare(0, prefix, kPrefix) != 0) return std::nullopt;
  std::size_t pos = prefix;
  unsigned long long pid = 0, counter = 0;
  if (!ReadNumber(name, pos, pid) || pid == 0 || pid > 0x7fffffffULL) return std::nullopt;
  if (pos >= name.size() || name[pos++] != '-') return std::nullopt;
  for (int i = 0; i < 8; ++i, ++pos)
    if (pos >= name.size() || !IsLowerHex(name[pos])) return std::nullopt;
  if (pos >= name.size() || name[pos++] != '-') return std::nullopt;
  if (!ReadNumber(name, pos, counter) || counter > 0xffffffffULL) return std::nullopt;
  if (!IsCompanionSuffix(name, pos)) return std::nullopt;
  return pid_t(pid);
}

// When process pid started, in seconds since the epoch; nothing when the
// system does not tell.
std::optional<double> SystemStartTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name in parentheses may hold spaces: fields count from the
  // last ')', which is followed by field 3.
  const std::size_t paren = line.rfind(')');
  if (paren == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(paren + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i != 22) continue;
    std::ifstream system("/proc/stat");
    std::string key;
    long long bootTime = -1;
    while (system >> key)
      if (key == "btime" && system >> bootTime) break;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (bootTime < 0 || ticks <= 0) return std::nullopt;
    return double(bootTime) + std::stod(field) / double(ticks);
  }
  return std::nullopt;
}

std::time_t SystemNow() { return std::time(nullptr); }

std::mutex g_clockMutex;
SweepClock g_clock{&SystemNow, &SystemStartTime};

SweepClock Clock() {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  return g_clock;
}

// False only when the process that wrote a file last modified at mtime can
// no longer be running: no process has its number, or the one that has it
// started after the file was last written.
bool WriterMayRun(const SweepClock& clock, pid_t pid, double mtime) {
  if (kill(pid, 0) != 0 && errno == ESRCH) return false;
  const std::optional<double> start = clock.started(pid);
  return !start || *start <= mtime + kStartSlack;
}

// Whether an entry's inode changed only as its writer changes it: with its
// contents, or a moment after the last of them. A rename sets the change
// time; a file system that keeps the time a file was made in its place
// (FAT) gives one before the contents.
bool ChangedOnlyByItsWriter(const struct stat& st) {
  return st.st_ctim.tv_sec <= st.st_mtim.tv_sec + kChangeAfterWrite;
}

// Folders by the paths they were saved into.
struct SweptFolders {
  std::mutex mutex;
  std::set<std::string> clean;
  // Folders looked through that held temporaries which may still be in
  // use: only those names are looked at again, not the whole folder.
  std::map<std::string, std::set<std::string>> pending;
};

SweptFolders& Swept() {
  static SweptFolders folders;
  return folders;
}

// The names that an earlier version's profile writer made in its private
// folder: the copy, QSettings' lock and temporary beside it, and the copy
// renamed to be read back.
bool IsPrivateFolderFile(const std::string& name) {
  return name == "copy.ini" || name == "check.ini" ||
         (name.compare(0, 8, "copy.ini") == 0 && name.size() > 8 && IsCompanionSuffix(name, 8));
}

// Removes the private folder name of dir that a killed profile writer of an
// earlier version left, open as fd and described by st: its files, then the
// folder. A folder that holds anything else (another name, a folder, a link,
// a file of another user's or of several names) is no such leftover and is
// left whole.
void RemovePrivateFolder(int dir, const char* name, int fd, const struct stat& st) {
  const int listed = dup(fd);
  DIR* folder = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!folder) {
    if (listed >= 0) close(listed);
    return;
  }
  std::vector<std::string> files;
  bool only = true;
  while (const dirent* entry = readdir(folder)) {
    const std::string file = entry->d_name;
    if (file == "." || file == "..") continue;
    struct stat own {};
    only = only && IsPrivateFolderFile(file) && fstatat(fd, file.c_str(), &own, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(own.st_mode) && own.st_uid == st.st_uid && own.st_nlink == 1;
    files.push_back(file);
  }
  closedir(folder);
  if (!only) return;
  for (const std::string& file : files) unlinkat(fd, file.c_str(), 0);
  struct stat current {};
  if (fstatat(dir, name, &current, AT_SYMLINK_NOFOLLOW) == 0 && current.st_dev == st.st_dev &&
      current.st_ino == st.st_ino)
    unlinkat(dir, name, AT_REMOVEDIR);
}

}  // namespace

std::string SaveTemporaryLeaf() {
  static std::atomic<unsigned> counter{0};
  thread_local std::random_device entropy;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "%d-%08x-%u", int(getpid()), unsigned(entropy()), counter++);
  return kPrefix + std::string(suffix);
}

SweepClock SetSweepClock(SweepClock clock) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  const SweepClock previous = g_clock;
  g_clock = {clock.now ? clock.now : &SystemNow, clock.started ? clock.started : &SystemStartTime};
  return previous;
}

void RemoveStaleSaveTemporaries(int folder, const std::string& dir) {
  SweptFolders& swept = Swept();
  std::lock_guard<std::mutex> lock(swept.mutex);
  if (swept.clean.count(dir)) return;
  const int dirFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  const pid_t self = getpid();
  const uid_t user = geteuid();
  const SweepClock clock = Clock();
  const std::time_t now = clock.now();
  std::set<std::string> pending;
  // Removes the entry when it is a leftover; keeps its name when it may
  // still be in use.
  const auto consider = [&](const std::string& name) {
    const std::optional<pid_t> writer = WriterOf(name);
    struct stat st {};
    if (!writer || fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != user ||
        !ChangedOnlyByItsWriter(st))
      return;
    // A private folder has the plain name, without a suffix.
    const bool folder = S_ISDIR(st.st_mode) && name.find('.', 1) == std::string::npos && (st.st_mode & 07777) == 0700;
    if (!S_ISREG(st.st_mode) && !folder) return;
    const double mtime = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) * 1e-9;
    if (WriterMayRun(clock, *writer, mtime)) {
      // A save of this process in progress is no leftover.
      if (*writer != self) pending.insert(name);
      return;
    }
    if (now - std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) < kMinimumAge) {
      pending.insert(name);
      return;
    }
    if (!folder) {
      unlinkat(dirFd, name.c_str(), 0);
      return;
    }
    // What is looked through is what was judged.
    const int opened = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) return;
    struct stat again {};
    if (fstat(opened, &again) == 0 && again.st_dev == st.st_dev && again.st_ino == st.st_ino &&
        ChangedOnlyByItsWriter(again))
      RemovePrivateFolder(dirFd, name.c_str(), opened, st);
    close(opened);
  };
  if (const auto known = swept.pending.find(dir); known != swept.pending.end()) {
    for (const std::string& name : known->second) consider(name);
    close(dirFd);
  } else if (DIR* folder = fdopendir(dirFd)) {
    while (const dirent* entry = readdir(folder)) consider(entry->d_name);
    closedir(folder);
  } else {
    close(dirFd);
    return;
  }
  if (pending.empty()) {
    swept.pending.erase(dir);
    swept.clean.insert(dir);
  } else {
    swept.pending[dir] = std::move(pending);
  }
}

}  // namespace zv
