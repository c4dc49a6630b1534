/*
 * Implements the fault helpers that need system calls: a folder made unwritable and checked
 * through an unprivileged file-system identity, FIFO probes that tell whether a call blocked
 * waiting for a writer, and runs of a body as another user in a forked child. The FIFO helpers
 * share one trick: a non-blocking open for writing succeeds only while a reader holds the FIFO,
 * and closing it at once lets a blocked reader see end of file. The user runs hand the body's
 * failures back to the parent as newline-ended lines over a pipe.
 */
#include "fault_helpers.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <sstream>
#include <thread>

namespace zvtest {
namespace {

// Opens the FIFO as a writer and closes it again, so a reader waiting in
// open() or read() sees the end of the file.
void ComeAsWriter(const QByteArray& name) {
  // With O_NONBLOCK the open fails at once when no reader has the FIFO open, instead of waiting
  // for one, so this never blocks.
  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
}

}  // namespace

ScopedReadOnlyFolder::ScopedReadOnlyFolder(const QString& folder) : folder_(folder) {
  // When the mode cannot be set, active_ stays false and the file-system ids are not touched.
  if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::ExeOther))
    return;
  // Root passes over mode bits, so under root this thread's file-system ids become 65534; setfsgid
  // and setfsuid answer the previous ids, which the destructor puts back.
  if (::geteuid() == 0) {
    constexpr int kNobody = 65534;
    previousGroup_ = ::setfsgid(kNobody);
    previousUser_ = ::setfsuid(kNobody);
  }
  // The folder can be read, but nothing can be made in it.
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened now leaves active_ false.
  if (dir < 0) return;
  ::close(dir);
  // The probe tries to create a file: if that works, writes still get through, so the probe is
  // removed and active_ stays false.
  const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.probe"));
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.constData());
    return;
  }
  // Only a refusal for permission counts; any other error leaves active_ false.
  active_ = errno == EACCES;
}

ScopedReadOnlyFolder::~ScopedReadOnlyFolder() {
  // Only ids the constructor changed are put back (both start at -1).
  if (previousUser_ >= 0) ::setfsuid(previousUser_);
  if (previousGroup_ >= 0) ::setfsgid(previousGroup_);
  // The folder ends with owner-only read, write and search, whatever its mode was before.
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool MakeFifo(const QString& path) { return ::mkfifo(path.toUtf8().constData(), 0600) == 0; }

bool ReturnsWithoutWriter(const QString& fifoPath, const std::function<void()>& call) {
  // std::launch::async runs call on another thread, so this thread can wait with a timeout.
  auto done = std::async(std::launch::async, call);
  if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) {
    // get() rethrows anything call threw.
    done.get();
    return true;
  }
  // The call sits in open() or read(): a writer that comes and goes lets it
  // see the end of the file.
  const QByteArray name = fifoPath.toUtf8();
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) ComeAsWriter(name);
  // The call has returned only because writers were brought, so the answer is false; get() still
  // rethrows what call threw.
  done.get();
  return false;
}

bool ReturnsWithoutWriterHere(const QString& fifoPath, const std::function<void()>& call) {
  // finished stops the watchdog; cameAsWriter records whether it ever had to act.
  std::atomic<bool> finished{false};
  std::atomic<bool> cameAsWriter{false};
  const QByteArray name = fifoPath.toUtf8();
  // The watchdog sleeps in 20 ms steps for up to 3 s, then brings a writer every 50 ms until call
  // returns on this thread.
  std::thread watchdog([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!finished && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    while (!finished) {
      cameAsWriter = true;
      ComeAsWriter(name);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  call();
  finished = true;
  // Joined before the locals it captures by reference go away.
  watchdog.join();
  return !cameAsWriter;
}

bool LeavesFifoAlone(const QString& fifoPath, const std::function<void()>& call) {
  std::atomic<bool> finished{false};
  std::atomic<bool> opened{false};
  const QByteArray name = fifoPath.toUtf8();
  // Probes about every millisecond; any successful open means call had the FIFO open for reading
  // at that moment.
  std::thread watchdog([&] {
    while (!finished) {
      const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        opened = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  call();
  finished = true;
  watchdog.join();
  return !opened;
}

OrdinaryUserRun RunAsUser(const UserIds& user, const QString& folder,
                          const std::function<std::vector<std::string>()>& body) {
  OrdinaryUserRun run;
  // Changing to another user needs root; otherwise body is not run and whyNot says so.
  if (::geteuid() != 0) {
    run.whyNot = "only root can become another user";
    return run;
  }
  int answer[2];
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    run.whyNot = "no pipe";
    return run;
  }
  // Exit codes through which the child tells the parent which setup step failed.
  constexpr int kCannotDrop = 77;
  constexpr int kCannotReach = 78;
  const QByteArray path = QFile::encodeName(folder);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(answer[0]);
    ::close(answer[1]);
    run.whyNot = "cannot fork";
    return run;
  }
  if (child == 0) {
    ::close(answer[0]);
    // Groups, then gid, then uid: once the uid is no longer root the child can no longer change
    // its groups. geteuid confirms that the drop took.
    if (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
        ::setresgid(user.gid, user.gid, user.gid) != 0 || ::setresuid(user.uid, user.uid, user.uid) != 0 ||
        ::geteuid() != user.uid)
      ::_exit(kCannotDrop);
    // Fails when the user cannot search a folder on the way to folder.
    if (::chdir(path.constData()) != 0) ::_exit(kCannotReach);
    std::string report;
    // Newlines inside a line become spaces so each failure stays one line when the parent splits
    // the report.
    for (std::string line : body()) {
      for (char& c : line)
        if (c == '\n') c = ' ';
      report += line + '\n';
    }
    // write may take fewer bytes than asked, so the loop resumes after what was taken; a failed
    // write ends the child with status 1, which the parent reports.
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(answer[1], report.data() + done, report.size() - done);
      if (n <= 0) ::_exit(1);
      done += std::size_t(n);
    }
    // Nothing of the parent's (its application, its test framework) is
    // finished in the child.
    ::_exit(0);
  }
  ::close(answer[1]);
  std::string report;
  char buffer[4096];
  // Reads until end of file, which comes once the child's write end closes at its exit; the parent
  // closed its own write end first, or end of file would never come. EINTR retries; any other
  // error keeps what arrived.
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    report.append(buffer, std::size_t(n));
  }
  ::close(answer[0]);
  int status = 0;
  // Retries when a signal interrupts the wait.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
    run.whyNot = "cannot become user " + std::to_string(user.uid);
    return run;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotReach) {
    run.whyNot = "user " + std::to_string(user.uid) + " cannot reach " + path.toStdString() +
                 " (a private TMPDIR: give it mode 711 to run this test)";
    return run;
  }
  // From here body counts as ran, even if the child died partway; the lines it did send are kept.
  run.ran = true;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) run.failures.push_back(line);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.failures.push_back("the child ended with status " + std::to_string(status));
  return run;
}

// Not root: file modes already bind this process, so body runs here directly.
OrdinaryUserRun RunAsOrdinaryUser(const QString& folder, const std::function<std::vector<std::string>()>& body) {
  if (::geteuid() != 0) {
    OrdinaryUserRun run;
    run.ran = true;
    run.failures = body();
    return run;
  }
  constexpr uid_t kNobody = 65534;
  const QByteArray path = QFile::encodeName(folder);
  // Under root the folder is given to 65534 so that user can write in it; it runs with no
  // supplementary groups.
  if (::chown(path.constData(), kNobody, kNobody) != 0) {
    OrdinaryUserRun run;
    run.whyNot = "cannot give the folder to user 65534";
    return run;
  }
  return RunAsUser({kNobody, kNobody, {}}, folder, body);
}

}  // namespace zvtest
