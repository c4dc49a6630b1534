#include "mosaic/cell_placer.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "image/zv_image.h"
#include "mosaic/build_cells.h"
#include "platform/thread_role.h"

namespace zv {

namespace {

struct Job {
  std::unique_ptr<CZvImage> tile;  // or the pixels below
  const BYTE* pixels = nullptr;
  int width = 0, height = 0;
  int col = 0, row = 0;
};

// Makes picture a copy of width × height pixels, keeping its buffer when the
// size matches; false (picture empty) when no buffer can be had.
bool CopyInto(CZvImage& picture, const BYTE* pixels, int width, int height) {
  if (!picture.resultPixels || picture.width != width || picture.height != height) {
    CZvImage::FreeBuffer(picture.resultPixels);
    CZvImage::FreeBuffer(picture.sourcePixels);
    picture.width = width;
    picture.height = height;
    picture.bytesPerPixel = 3;
    try {
      picture.resultPixels = picture.AllocBuffer();
    } catch (const std::bad_alloc&) {
      picture.width = picture.height = 0;
      return false;
    }
  }
  std::memcpy(picture.resultPixels, pixels, picture.BufferSize());
  return true;
}

}  // namespace

struct CellPlacer::Shared {
  CPixmondeDoc* doc = nullptr;
  bool tint = false;

  std::mutex mutex;
  std::condition_variable jobsIn;   // the worker waits here for tiles
  std::condition_variable allDone;  // Wait waits here
  std::deque<Job> jobs;
  int inHand = 0;  // handed in and not yet placed
  bool stop = false;
  std::thread worker;

  // Where tiles given as pixels are tinted; the place of the tile placed last.
  CZvImage work;
  std::unique_ptr<CZvImage> lastOwn;  // the last tile when it came as a picture
  bool lastInWork = false;
  std::atomic<bool> failed{false};  // a tile could not be copied: its cell is not placed

  void PlaceOne(Job& job) {
    // Once a tile has failed the build stops: the others wait for nothing.
    if (failed) return;
    CZvImage* tile = job.tile.get();
    try {
      if (!tile) {
        if (!CopyInto(work, job.pixels, job.width, job.height)) throw std::bad_alloc();
        tile = &work;
      }
      if (tint) TintTileTowardCell(*doc, *tile, job.col, job.row);
    } catch (const std::bad_alloc&) {
      failed = true;
      lastInWork = false;
      lastOwn.reset();
      return;
    }
    PlaceTileInCell(*doc, *tile, job.col, job.row);
    lastInWork = !job.tile;
    lastOwn = std::move(job.tile);
  }

  // One worker takes the tiles in the order they came, so the tile placed
  // last is the one handed in last.
  void Work() {
    const ScopedThreadRole role(ThreadRole::kCellPlacer);
    std::unique_lock lock(mutex);
    for (;;) {
      jobsIn.wait(lock, [&] { return stop || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping with nothing in hand
      Job job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      HelperPoint();
      PlaceOne(job);
      lock.lock();
      if (--inHand == 0) allDone.notify_all();
    }
  }

  void Hand(Job job) {
    if (!worker.joinable()) {
      PlaceOne(job);
      return;
    }
    bool wake;
    {
      std::lock_guard lock(mutex);
      wake = jobs.empty();
      jobs.push_back(std::move(job));
      ++inHand;
    }
    if (wake) jobsIn.notify_one();
  }
};

CellPlacer::CellPlacer(CPixmondeDoc& doc, bool tint, int threads) : shared_(std::make_unique<Shared>()) {
  shared_->doc = &doc;
  shared_->tint = tint;
  if (threads <= 0) return;
  try {
    shared_->worker = std::thread([s = shared_.get()] { s->Work(); });
  } catch (const std::system_error&) {
    // Placed at once on the calling thread instead.
  } catch (const std::bad_alloc&) {
    // The same when the thread's own state finds no memory.
  }
}

CellPlacer::~CellPlacer() {
  if (!shared_->worker.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->jobsIn.notify_all();
  shared_->worker.join();
}

bool CellPlacer::Threaded() const { return shared_->worker.joinable(); }

bool CellPlacer::Failed() const { return shared_->failed; }

void CellPlacer::Place(const BYTE* pixels, int width, int height, int col, int row) {
  Job job;
  job.pixels = pixels;
  job.width = width;
  job.height = height;
  job.col = col;
  job.row = row;
  shared_->Hand(std::move(job));
}

void CellPlacer::Place(std::unique_ptr<CZvImage> tile, int col, int row) {
  if (!tile) return;
  Job job;
  job.tile = std::move(tile);
  job.col = col;
  job.row = row;
  shared_->Hand(std::move(job));
}

void CellPlacer::Wait() {
  if (!Threaded()) return;
  std::unique_lock lock(shared_->mutex);
  shared_->allDone.wait(lock, [&] { return shared_->inHand == 0; });
}

std::unique_ptr<CZvImage> CellPlacer::TakeLast() {
  Wait();
  Shared& s = *shared_;
  if (!s.lastInWork) return std::move(s.lastOwn);
  s.lastInWork = false;
  auto copy = std::make_unique<CZvImage>();
  copy->width = s.work.width;
  copy->height = s.work.height;
  copy->bytesPerPixel = 3;
  for (auto [from, to] : {std::pair{s.work.resultPixels, &copy->resultPixels}, std::pair{s.work.sourcePixels, &copy->sourcePixels}}) {
    if (!from) continue;
    *to = copy->AllocBuffer();
    std::memcpy(*to, from, copy->BufferSize());
  }
  return copy;
}

}  // namespace zv
