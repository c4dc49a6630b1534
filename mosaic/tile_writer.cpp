/*
 * Saves JPEG copies of pictures either at once or through a queue that one worker thread empties
 * in order. Write copies the result pixels and then saves directly without a worker or queues the
 * copy; the worker saves outside the lock with busy set, so Finish waits for an empty queue and no
 * save in flight.
 */
#include "mosaic/tile_writer.h"

#include <QFile>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "image/zv_image.h"

namespace zv {

namespace {
void Save(CZvImage& picture, const QString& path) { picture.SaveJpeg(QFile::encodeName(path).constData()); }
}  // namespace

struct TileWriter::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::unique_ptr<CZvImage>, QString>> queue;
  bool busy = false;
  bool stop = false;
  std::thread worker;
};

TileWriter::TileWriter(bool background) {
  if (!background) return;
  shared_ = std::make_unique<Shared>();
  Shared* s = shared_.get();
  s->worker = std::thread([s] {
    for (;;) {
      std::pair<std::unique_ptr<CZvImage>, QString> job;
      {
        std::unique_lock lock(s->mutex);
        s->changed.wait(lock, [s] { return s->stop || !s->queue.empty(); });
        // After stop the worker still drains the queue; it returns only once stop is set and
        // nothing is left.
        if (s->queue.empty()) return;
        job = std::move(s->queue.front());
        s->queue.pop_front();
        s->busy = true;
      }
      Save(*job.first, job.second);
      {
        std::lock_guard lock(s->mutex);
        s->busy = false;
      }
      // Finish waits on this same variable for busy to clear.
      s->changed.notify_all();
    }
  });
}

TileWriter::~TileWriter() {
  if (!shared_) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->changed.notify_all();
  shared_->worker.join();  // the queue is written out first
}

void TileWriter::Write(const CZvImage& picture, const QString& path) {
  // The copy is always 3 bytes per pixel; without result pixels a copy with null pixels still goes
  // to Save.
  auto copy = std::make_unique<CZvImage>();
  copy->width = picture.width;
  copy->height = picture.height;
  copy->bytesPerPixel = 3;
  if (picture.resultPixels) {
    copy->resultPixels = copy->AllocBuffer();
    std::memcpy(copy->resultPixels, picture.resultPixels, copy->BufferSize());
  }
  if (!shared_) {
    Save(*copy, path);
    return;
  }
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queue.emplace_back(std::move(copy), path);
  }
  shared_->changed.notify_all();
}

void TileWriter::Finish() {
  if (!shared_) return;
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait(lock, [this] { return shared_->queue.empty() && !shared_->busy; });
}

}  // namespace zv
