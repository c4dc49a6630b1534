// A private per-process work folder (mode 0700, unique name) for snapshots and
// temporary files, removed with everything in it when the object goes away.
// Never a fixed path in a shared temp folder: another user could plant links there.
#pragma once

#include <QString>

namespace zv {

class WorkFolder {
 public:
  // Creates <base>/<title>-XXXXXX, base being $XDG_RUNTIME_DIR when usable,
  // else the system temp folder. path() is empty when creation failed.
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

 private:
  QString path_;
};

}  // namespace zv
