#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace zv {

bool OpenRegularFile(QFile& file, const QString& path) { return OpenRegularFile(file, EncodePath(path).constData()); }

bool OpenRegularFile(QFile& file, const char* nativePath) {
  if (file.isOpen()) file.close();
  // Without O_NONBLOCK opening a FIFO waits for a writer.
  const int fd = ::open(nativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

}  // namespace zv
