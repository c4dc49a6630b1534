/*
 * Shares out a byte budget under one mutex, with one condition variable notified after every
 * change. Acquire admits readers strictly in turn order, and AcquireAlone shuts out everyone else.
 * Each successful acquire must be matched by one Release of the same bytes.
 */
#include "mosaic/read_budget.h"

#include <algorithm>

namespace zv {

ReadBudget::ReadBudget(std::size_t bytes) : budget_(std::max<std::size_t>(bytes, 1)) {}

bool ReadBudget::Fits(std::size_t bytes) const {
  // While a lone reader holds the budget or waits for it, no turn is admitted, so the lone reader
  // cannot be starved.
  if (alone_ || aloneWaiting_ > 0) return false;
  // Larger than the whole budget: alone. Otherwise within what is left.
  return pictures_ == 0 || (bytes <= budget_ && held_ <= budget_ - bytes);
}

bool ReadBudget::Acquire(int turn, std::size_t bytes) {
  std::unique_lock lock(mutex_);
  // A turn that does not fit also blocks every later turn, which keeps the order.
  changed_.wait(lock, [&] { return stop_ || (turn == nextTurn_ && Fits(bytes)); });
  if (stop_) return false;
  ++nextTurn_;
  held_ += bytes;
  ++pictures_;
  peakBytes_ = std::max(peakBytes_, held_);
  peakPictures_ = std::max(peakPictures_, pictures_);
  lock.unlock();
  // The next turn may fit beside this one.
  changed_.notify_all();
  return true;
}

bool ReadBudget::AcquireAlone(std::size_t bytes) {
  std::unique_lock lock(mutex_);
  ++aloneWaiting_;
  // Waits until every held picture is released. Meanwhile aloneWaiting_ stops Fits from admitting
  // more.
  changed_.wait(lock, [&] { return stop_ || (!alone_ && pictures_ == 0); });
  --aloneWaiting_;
  if (stop_) {
    lock.unlock();
    changed_.notify_all();
    return false;
  }
  alone_ = true;
  held_ = bytes;
  pictures_ = 1;
  peakBytes_ = std::max(peakBytes_, held_);
  peakPictures_ = std::max(peakPictures_, pictures_);
  return true;
}

void ReadBudget::Release(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    held_ -= std::min(bytes, held_);
    --pictures_;
    if (pictures_ == 0) {
      // Once nothing is held, held_ is reset to 0 and the alone state ends.
      held_ = 0;
      alone_ = false;
    }
  }
  changed_.notify_all();
}

void ReadBudget::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
}

std::size_t ReadBudget::PeakBytes() const {
  std::lock_guard lock(mutex_);
  return peakBytes_;
}

int ReadBudget::PeakPictures() const {
  std::lock_guard lock(mutex_);
  return peakPictures_;
}

}  // namespace zv
