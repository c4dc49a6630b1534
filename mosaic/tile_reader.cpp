#include "mosaic/tile_reader.h"

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "image/zv_image.h"
#include "mosaic/read_budget.h"
#include "platform/thread_role.h"

namespace zv {

struct TileReader::Shared {
  explicit Shared(std::size_t budgetBytes) : budget(budgetBytes) {}

  std::mutex mutex;
  // Workers wait for room ahead on one, the pass for its tile on the other:
  // each is woken only when what it waits for may have come.
  std::condition_variable roomAhead;
  std::condition_variable tileReady;
  int idle = 0;         // workers waiting for room
  int waitedFor = -1;   // the tile the pass waits for
  std::vector<std::unique_ptr<CZvImage>> pictures;
  std::vector<char> ready;
  std::vector<char> noMemory;  // the tile found no memory, also alone
  int nextToRead = 0;  // the next index a worker claims
  int taken = 0;       // indices below this were handed out
  int ahead = 1;
  bool stop = false;
  ReadBudget budget;
  std::vector<std::thread> workers;
};

TileReader::TileReader(int count, Prepare prepare, int threads, int ahead, Cost cost, std::size_t budget)
    : count_(std::max(count, 0)), prepare_(std::move(prepare)), cost_(std::move(cost)) {
  threads = std::min(threads, count_);
  if (threads <= 0) return;
  shared_ = std::make_shared<Shared>(budget);
  shared_->pictures.resize(std::size_t(count_));
  shared_->ready.assign(std::size_t(count_), 0);
  shared_->noMemory.assign(std::size_t(count_), 0);
  shared_->ahead = std::max(ahead, threads);
  shared_->workers.reserve(std::size_t(threads));
  for (int i = 0; i < threads; ++i) {
    try {
      shared_->workers.emplace_back([this, s = shared_.get()] {
        const ScopedThreadRole role(ThreadRole::kTileReader);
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
          HelperPoint();
          // A cost that cannot be told makes the tile one to read alone.
          std::size_t bytes = SIZE_MAX;
          try {
            if (cost_) bytes = cost_(t);
            else bytes = 0;
          } catch (const std::bad_alloc&) {
          }
          std::unique_ptr<CZvImage> picture;
          bool lacked = false;
          if (!s->budget.Acquire(t, bytes)) return;
          try {
            picture = prepare_(t);
          } catch (const std::bad_alloc&) {
            lacked = true;
          }
          s->budget.Release(bytes);
          // Once more with no other picture in memory beside it.
          if (lacked) {
            if (!s->budget.AcquireAlone(bytes)) return;
            try {
              picture = prepare_(t);
              lacked = false;
            } catch (const std::bad_alloc&) {
            }
            s->budget.Release(bytes);
          }
          bool wanted;
          {
            std::lock_guard lock(s->mutex);
            s->pictures[std::size_t(t)] = std::move(picture);
            s->noMemory[std::size_t(t)] = lacked ? 1 : 0;
            s->ready[std::size_t(t)] = 1;
            wanted = s->waitedFor == t;
          }
          if (wanted) s->tileReady.notify_one();
        }
      });
    } catch (const std::system_error&) {
      break;  // the workers that did start read every tile
    } catch (const std::bad_alloc&) {
      break;  // as above: a thread's own state found no memory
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
  shared_->budget.Stop();
  shared_->roomAhead.notify_all();
  for (std::thread& worker : shared_->workers) worker.join();
}

const ReadBudget* TileReader::Budget() const { return shared_ ? &shared_->budget : nullptr; }

std::unique_ptr<CZvImage> TileReader::PrepareHere(int t) {
  // Nothing else is read beside it; a second failure is the caller's.
  try {
    return prepare_(t);
  } catch (const std::bad_alloc&) {
  }
  return prepare_(t);
}

std::unique_ptr<CZvImage> TileReader::Take(int t) {
  if (t < 0 || t >= count_) return nullptr;
  if (!shared_) return PrepareHere(t);
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  if (!s.ready[std::size_t(t)]) {
    s.waitedFor = t;
    s.tileReady.wait(lock, [&] { return s.ready[std::size_t(t)] != 0; });
    s.waitedFor = -1;
  }
  std::unique_ptr<CZvImage> picture = std::move(s.pictures[std::size_t(t)]);
  const bool lacked = s.noMemory[std::size_t(t)] != 0;
  s.taken = std::max(s.taken, t + 1);
  const bool room = s.idle > 0;
  lock.unlock();
  if (room) s.roomAhead.notify_all();
  if (lacked) throw std::bad_alloc();
  return picture;
}

}  // namespace zv
