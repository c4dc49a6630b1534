#include "fault_helpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace zvtest {

bool MakeFifo(const QString& path) { return ::mkfifo(path.toUtf8().constData(), 0600) == 0; }

bool ReturnsWithoutWriter(const QString& fifoPath, const std::function<void()>& call) {
  auto done = std::async(std::launch::async, call);
  if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) {
    done.get();
    return true;
  }
  // The call sits in open() or read(): a writer that comes and goes lets it
  // see the end of the file.
  const QByteArray name = fifoPath.toUtf8();
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  done.get();
  return false;
}

}  // namespace zvtest
