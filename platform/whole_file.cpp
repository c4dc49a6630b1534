#include "platform/whole_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>

#include <string>

#include "platform/replacing_writer.h"

namespace zv {

bool WriteWholeFile(const QString& path, const QByteArray& data) {
  // QSaveFile writes through links to the file they lead to, and would
  // rename over a file the user made read-only.
  const std::string target = FollowLinks(QFile::encodeName(path).toStdString());
  if (!MayReplace(target)) return false;
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The bytes may still sit in the file's buffer: a failed flush (a full
  // disk) must stop the commit, or an empty file replaces the old one.
  // commit() forces the new file onto the device too (fdatasync), but goes
  // on when that fails: the user's file goes only once the device has said
  // that its successor is there.
  if (file.write(data) != data.size() || !file.flush() || (replacing && !FlushToDevice(file.handle()))) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace zv
