// What the tests of the profile's writers share: writers in several
// processes at once, another user who holds or plants things, the profile's
// folder and what is left in it.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace zvtest {

// The entries of folder, hidden ones included.
QStringList EntriesOf(const QString& folder);

// The folder that holds the profile.
QString ProfileFolder();

// What a profile's folder holds once it has been written.
extern const QStringList kProfileAndLock;

// An entry is written first ("range"/"m_top"); then writers processes of
// this user start writing the profile at the same moment, each its own
// entry ("color"/"writer<n>") writes times, 1 to writes. The answer: a line
// for every writer that failed a write or was told anything, and for every
// entry that did not end at its last value, the first one included.
std::vector<std::string> WriteAtOnce(int writers, int writes);

// Another user (65534), who does what hold() does and keeps all it opened
// until Stop(). Ready() tells whether hold() did what it set out to.
class AnotherUser {
 public:
  explicit AnotherUser(const std::function<bool()>& hold);
  ~AnotherUser() { Stop(); }
  AnotherUser(const AnotherUser&) = delete;
  AnotherUser& operator=(const AnotherUser&) = delete;
  bool Ready() const { return ready_; }
  void Stop();

 private:
  pid_t child_ = -1;
  int stop_[2] = {-1, -1};
  bool ready_ = false;
};

// Holds flock() on folder and on every entry of it that the calling user
// can open (for writing where he may, else for reading); the number held.
int LockEverything(const std::string& folder);

}  // namespace zvtest
