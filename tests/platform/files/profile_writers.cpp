/*
 * Tests of the profile writers use these helpers to run writers in several processes and to act as
 * another user. Forked children block on a pipe until the parent closes its end, and report back
 * through exit codes or a one-byte reply. WriteAtOnce puts one entry in place first, starts all
 * writers at once, then reads every entry back. AnotherUser's child keeps what it holds until
 * Stop() closes the pipe it waits on.
 */
#include "profile_writers.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include "platform/profile.h"
#include "platform/ui_seam.h"

namespace zvtest {

QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString ProfileFolder() { return QFileInfo(zv::ProfilePath()).absolutePath(); }

const QStringList kProfileAndLock{".ZelvoraApp.ini.lock", "ZelvoraApp.ini"};

std::vector<std::string> WriteAtOnce(int writers, int writes) {
  std::vector<std::string> failures;
  if (!zv::WriteProfileInt("range", "m_top", 3)) return {"the first write failed"};
  int gate[2];
  if (pipe(gate) != 0) return {"no pipe"};
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      char c;
      // Each child closed its own write end, so read returns end of file once the parent closes
      // the last one; only EINTR retries.
      while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
      }
      zv::UiScript quiet;
      int failed = 0;
      for (int i = 1; i <= writes; ++i)
        if (!zv::WriteProfileInt("color", QStringLiteral("writer%1").arg(w), i)) ++failed;
      // Failed writes, capped at 100, plus 100 if the UI was told anything: 3 failures and a
      // message exit with 103, below the 255 an exit status carries.
      _exit(std::min(failed, 100) + (quiet.messages.empty() ? 0 : 100));
    }
    if (child < 0) failures.push_back("cannot fork");
    if (child > 0) children.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);  // they all start now
  for (std::size_t w = 0; w < children.size(); ++w) {
    int status = 0;
    while (waitpid(children[w], &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status))
      failures.push_back("writer " + std::to_string(w) + " ended with status " + std::to_string(status));
    else if (WEXITSTATUS(status) != 0)
      failures.push_back("writer " + std::to_string(w) + " ended with " + std::to_string(WEXITSTATUS(status)) +
                         " (failed writes, plus 100 when told)");
  }
  for (int w = 0; w < writers; ++w) {
    // Each writer's last value is writes, so any other value, or the default 0 for a missing
    // entry, is reported.
    const int last = zv::GetProfileInt("color", QStringLiteral("writer%1").arg(w), 0);
    if (last != writes) failures.push_back("writer " + std::to_string(w) + "'s entry ended at " + std::to_string(last));
  }
  if (zv::GetProfileInt("range", "m_top", 0) != 3) failures.push_back("the first entry was lost");
  return failures;
}

AnotherUser::AnotherUser(const std::function<bool()>& hold) {
  int ready[2];
  if (pipe(ready) != 0 || pipe(stop_) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    close(ready[0]);
    close(stop_[1]);
    // Groups and gid are dropped before uid, since once the uid is 65534 the process may no longer
    // change them; without root, held is false.
    const bool held = setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                      setresuid(65534, 65534, 65534) == 0 && hold();
    if (write(ready[1], held ? "1" : "0", 1) != 1) _exit(1);
    char c;
    // Blocks until Stop() closes the parent's write end, keeping whatever hold() opened alive
    // until then.
    while (read(stop_[0], &c, 1) != 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(stop_[0]);
  char answer = '0';
  // A failed fork, or a child that dies before answering, leaves ready_ false.
  ready_ = child_ > 0 && read(ready[0], &answer, 1) == 1 && answer == '1';
  close(ready[0]);
}

void AnotherUser::Stop() {
  if (child_ <= 0) return;
  close(stop_[1]);
  waitpid(child_, nullptr, 0);
  child_ = -1;
}

int LockEverything(const std::string& folder) {
  int held = 0;
  const int self = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (self >= 0 && flock(self, LOCK_EX | LOCK_NB) == 0) ++held;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = dir ? readdir(dir) : nullptr) {
    const std::string path = folder + "/" + entry->d_name;
    // O_NONBLOCK keeps an open of a FIFO from blocking, and O_NOFOLLOW makes links fail rather
    // than lock their targets. The descriptors stay open, so the locks last.
    int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) ++held;
  }
  return held;
}

}  // namespace zvtest
