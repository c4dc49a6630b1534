#include "mosaic/tile_reader.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

#include "image/zv_image.h"

namespace zv {

struct TileReader::Shared {
  std::mutex mutex;
  // Workers wait for room ahead on one, the pass for its tile on the other:
  // each is woken only when what it waits for may have come.
  std::condition_variable roomAhead;
  std::condition_variable tileReady;
  int idle = 0;         // workers waiting for room
  int waitedFor = -1;   // the tile the pass waits for
  std::vector<std::unique_ptr<CZvImage>> pictures;
  std::vector<char> ready;
  int nextToRead = 0;  // the next index a worker claims
  int taken = 0;       // indices below this were handed out
  int ahead = 1;
  bool stop = false;
  std::vector<std::thread> workers;
};

int TileReader::DefaultThreads() {
  // The cores this process may run on. Even with one, a worker prepares the
  // tiles: the routines then run without their per-row pumps and steps, and
  // the pass pumps and steps once per tile.
  int cores = int(std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = CPU_COUNT(&set);
  return std::clamp(cores, 1, 16);
}

TileReader::TileReader(int count, Prepare prepare, int threads, int ahead)
    : count_(std::max(count, 0)), prepare_(std::move(prepare)) {
  if (threads < 0) threads = DefaultThreads();
  threads = std::min(threads, count_);
  if (threads <= 0) return;
  shared_ = std::make_shared<Shared>();
  shared_->pictures.resize(std::size_t(count_));
  shared_->ready.assign(std::size_t(count_), 0);
  shared_->ahead = std::max(ahead, threads);
  for (int i = 0; i < threads; ++i) {
    try {
      shared_->workers.emplace_back([this, s = shared_.get()] {
        for (;;) {
          int t;
          {
            std::unique_lock lock(s->mutex);
            ++s->idle;
            s->roomAhead.wait(lock, [&] { return s->stop || s->nextToRead >= count_ || s->nextToRead < s->taken + s->ahead; });
            --s->idle;
            if (s->stop || s->nextToRead >= count_) return;
            t = s->nextToRead++;
          }
          std::unique_ptr<CZvImage> picture = prepare_(t);
          bool wanted;
          {
            std::lock_guard lock(s->mutex);
            s->pictures[std::size_t(t)] = std::move(picture);
            s->ready[std::size_t(t)] = 1;
            wanted = s->waitedFor == t;
          }
          if (wanted) s->tileReady.notify_one();
        }
      });
    } catch (const std::system_error&) {
      break;  // the workers that did start read every tile
    }
  }
  // Without any worker the tiles are prepared inside Take.
  if (shared_->workers.empty()) shared_.reset();
}

TileReader::~TileReader() {
  if (!shared_) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->roomAhead.notify_all();
  for (std::thread& worker : shared_->workers) worker.join();
}

std::unique_ptr<CZvImage> TileReader::Take(int t) {
  if (t < 0 || t >= count_) return nullptr;
  if (!shared_) return prepare_(t);
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  if (!s.ready[std::size_t(t)]) {
    s.waitedFor = t;
    s.tileReady.wait(lock, [&] { return s.ready[std::size_t(t)] != 0; });
    s.waitedFor = -1;
  }
  std::unique_ptr<CZvImage> picture = std::move(s.pictures[std::size_t(t)]);
  s.taken = std::max(s.taken, t + 1);
  const bool room = s.idle > 0;
  lock.unlock();
  if (room) s.roomAhead.notify_all();
  return picture;
}

}  // namespace zv
