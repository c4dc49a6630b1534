#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace zv {

namespace {

// Takes fd (open read-only, O_NONBLOCK) into file when it is a regular file;
// closes it otherwise.
bool TakeRegularFile(QFile& file, int fd) {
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

}  // namespace

bool OpenRegularFile(QFile& file, const QString& path) { return OpenRegularFile(file, EncodePath(path).constData()); }

bool OpenRegularFile(QFile& file, const char* nativePath) {
  if (file.isOpen()) file.close();
  // Without O_NONBLOCK opening a FIFO waits for a writer.
  return TakeRegularFile(file, ::open(nativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

bool OpenRegularFileAt(QFile& file, int folder, const char* name) {
  if (file.isOpen()) file.close();
  return TakeRegularFile(file, ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
}

}  // namespace zv
