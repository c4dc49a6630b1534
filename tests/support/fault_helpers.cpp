#include "fault_helpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace zvtest {
namespace {

// Opens the FIFO as a writer and closes it again, so a reader waiting in
// open() or read() sees the end of the file.
void ComeAsWriter(const QByteArray& name) {
  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
}

}  // namespace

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
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) ComeAsWriter(name);
  done.get();
  return false;
}

bool ReturnsWithoutWriterHere(const QString& fifoPath, const std::function<void()>& call) {
  std::atomic<bool> finished{false};
  std::atomic<bool> cameAsWriter{false};
  const QByteArray name = fifoPath.toUtf8();
  std::thread watchdog([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!finished && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    while (!finished) {
      cameAsWriter = true;
      ComeAsWriter(name);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  call();
  finished = true;
  watchdog.join();
  return !cameAsWriter;
}

bool LeavesFifoAlone(const QString& fifoPath, const std::function<void()>& call) {
  std::atomic<bool> finished{false};
  std::atomic<bool> opened{false};
  const QByteArray name = fifoPath.toUtf8();
  std::thread watchdog([&] {
    while (!finished) {
      const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        opened = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  call();
  finished = true;
  watchdog.join();
  return !opened;
}

}  // namespace zvtest
