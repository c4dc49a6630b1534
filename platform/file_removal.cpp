#include "platform/file_removal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <system_error>
#include <thread>
#include <vector>

namespace zv {

void RemoveFilesInBackground(const QStringList& paths) {
  // An open descriptor keeps a file's blocks after its name is gone; the
  // space is freed when the last descriptor closes.
  std::vector<int> held;
  for (const QString& path : paths) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: a FIFO under the name is not waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (::unlink(name.constData()) == 0 && fd >= 0)
      held.push_back(fd);
    else if (fd >= 0)
      ::close(fd);
  }
  if (held.empty()) return;
  const auto close = [](const std::vector<int>& fds) {
    for (const int fd : fds) ::close(fd);
  };
  try {
    std::thread(close, held).detach();
  } catch (const std::system_error&) {
    close(held);
  }
}

}  // namespace zv
