// Helpers for tests of faults: a full disk, a read-only folder, a file that
// never ends, memory that a bad file asks for.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zvtest {

// While alive, every write that would take a file past limitBytes fails (as
// on a full disk) instead of killing the process.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t limitBytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = limitBytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

// While alive, folder has no write permission and this thread's file access
// is checked as an ordinary user's: under root the thread's file-system user
// becomes nobody (setfsuid), which takes away root's right to pass over the
// permissions. The folders above it must let others in. Active() tells
// whether a file can now not be created in the folder.
class ScopedReadOnlyFolder {
 public:
  explicit ScopedReadOnlyFolder(const QString& folder);
  ~ScopedReadOnlyFolder();
  ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
  ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;
  bool Active() const { return active_; }

 private:
  QString folder_;
  int previousUser_ = -1;
  int previousGroup_ = -1;
  bool active_ = false;
};

// The sanitizers reserve address space of their own: a limit on it, set
// from what the process holds, means nothing under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAddressSpace = true;
#else
constexpr bool kSanitizerAddressSpace = false;
#endif

// The address space this process holds now, in bytes.
inline rlim_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// The process's peak resident size so far, in KiB.
inline long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Makes a FIFO at path.
bool MakeFifo(const QString& path);

// Runs call, which is handed a FIFO's path. When the call has not returned
// after a few seconds (it waits for a writer), a writer opens the FIFO and
// closes it so the call ends; the answer is then false. True when the call
// returned by itself.
bool ReturnsWithoutWriter(const QString& fifoPath, const std::function<void()>& call);

// The same with call run on this thread (for command handlers, which touch
// widgets): a watchdog comes as the writer after a few seconds.
bool ReturnsWithoutWriterHere(const QString& fifoPath, const std::function<void()>& call);

// Runs call on this thread while another thread keeps trying to open the
// FIFO as a writer, which succeeds only while something has it open for
// reading (and lets a reader waiting in open() go on). True when that never
// succeeded: call left the FIFO alone.
bool LeavesFifoAlone(const QString& fifoPath, const std::function<void()>& call);

// Runs body as an ordinary user, whom file modes bind (root passes over
// them): directly when this process is not root's; under root in a child
// process that gives folder to the user nobody (65534) and becomes that user
// (setgroups, setresgid, setresuid) before it runs body. body works in
// folder and answers the failures it saw, a line each (a child cannot
// report through the test framework). The answer: whether body ran, and
// its failures, with a line for a child that ended any other way;
// whyNot tells why body could not run.
struct OrdinaryUserRun {
  bool ran = false;
  std::string whyNot;
  std::vector<std::string> failures;
};
OrdinaryUserRun RunAsOrdinaryUser(const QString& folder, const std::function<std::vector<std::string>()>& body);

// Runs body in a child process that becomes the user uid, with the primary
// group gid and the supplementary groups given (only root can), in folder.
// The answer as above; whyNot when this process is not root's, the child
// could not become that user, or that user cannot reach folder (a private
// TMPDIR above it).
struct UserIds {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;
};
OrdinaryUserRun RunAsUser(const UserIds& user, const QString& folder,
                          const std::function<std::vector<std::string>()>& body);

}  // namespace zvtest
