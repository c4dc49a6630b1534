// A private per-process work folder (mode 0700, unique name) for snapshots and
// temporary files, removed with everything in it when the object goes away.
// It lives in the user's cache folder (the editor keeps whole pictures there,
// too many for the small RAM disk of $XDG_RUNTIME_DIR), else in the system
// temp folder; never a fixed path in a shared folder, where another user
// could plant links. While the process runs it holds a lock on a file in the
// folder, so that a later start can tell the folders of ended processes.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

#include <string>
#include <utility>

namespace zv {

// $XDG_CACHE_HOME/Quelvarn (~/.cache/Quelvarn when unset), made private to
// the user when missing; empty when it cannot be made.
QString PrivateCacheFolder();

// Whether folder is a folder (not a link) that only this user may enter: his
// own, with no permission for anybody else.
bool IsPrivateFolder(const QString& folder);

// The folders where another user can neither see, hold nor bind a name of
// this user's, in the order to use them: $XDG_RUNTIME_DIR, then
// PrivateCacheFolder(), each where it is private.
QStringList PrivateFolders();

// Whether dir names the folder of a WorkFolder of this process that is still
// alive (by the folder itself, whatever the spelling of the path).
bool IsWorkFolder(const std::string& dir);

class WorkFolder {
 public:
  // Creates <base>/<title>-XXXXXX in the first base that takes it.
  // path() is empty when no base did.
  explicit WorkFolder(const QString& title);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const QString& path() const { return path_; }
  bool isValid() const { return !path_.isEmpty(); }
  // path() + "/" + name.
  QString filePath(const QString& name) const;
  // Removes every file in the folder whose name ends with suffix.
  void removeFiles(const QString& suffix) const;

  // Where work folders go, in the order tried: the private cache folder, then
  // the system temp folder when it names an existing folder.
  static QStringList BaseFolders();
  // Removes the work folders of this title in every base whose process has
  // ended (a crash or a kill leaves them behind); returns how many.
  static int RemoveStale(const QString& title);

 private:
  QString path_;
  int lockFd_ = -1;
  // The folder's device and inode, while IsWorkFolder knows it.
  std::pair<dev_t, ino_t> id_{};
  bool registered_ = false;
};

}  // namespace zv
