#include "platform/file_removal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <system_error>
#include <thread>
#include <utility>

namespace zv {

FileRemoval::~FileRemoval() { Release(); }

void FileRemoval::Remove(const QStringList& paths) {
  for (const QString& path : paths) {
    const QByteArray name = QFile::encodeName(path);
    // An open descriptor keeps the file's blocks after its name is gone.
    // O_NONBLOCK: a FIFO under the name is not waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (::unlink(name.constData()) == 0 && fd >= 0)
      held_.push_back(fd);
    else if (fd >= 0)
      ::close(fd);
  }
}

void FileRemoval::Release() {
  if (held_.empty()) return;
  std::vector<int> fds = std::exchange(held_, {});
  const auto close = [](const std::vector<int>& all) {
    for (const int fd : all) ::close(fd);
  };
  try {
    std::thread(close, fds).detach();
  } catch (const std::system_error&) {
    close(fds);
  }
}

}  // namespace zv
