#include "platform/whole_file.h"

#include <QSaveFile>

namespace zv {

bool WriteWholeFile(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The bytes may still sit in the file's buffer: a failed flush (a full
  // disk) must stop the commit, or an empty file replaces the old one.
  if (file.write(data) != data.size() || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace zv
