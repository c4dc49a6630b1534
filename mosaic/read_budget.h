// The bytes of picture memory that the tile readers may hold at once. A
// reader asks for what reading its picture takes before it reads and gives
// it back after; the readers come in the order of their tiles, so a large
// picture waiting for room is never passed by smaller ones behind it. A
// picture that needs more than the whole budget is read alone, as is a
// picture read again after it found no memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace zv {

class ReadBudget {
 public:
  explicit ReadBudget(std::size_t bytes);

  // Waits for turn `turn` (turns are 0, 1, 2 ... and each is taken once)
  // and for room for `bytes`: returns false, holding nothing, once Stop was
  // called.
  bool Acquire(int turn, std::size_t bytes);
  // Waits until nothing else is held, then holds `bytes` and keeps every
  // other reader waiting until it is released. False once Stop was called.
  bool AcquireAlone(std::size_t bytes);
  // Gives back what an Acquire or AcquireAlone held.
  void Release(std::size_t bytes);
  // Wakes every waiting reader with false.
  void Stop();

  std::size_t Bytes() const { return budget_; }
  // The most bytes held at once so far, and the most pictures.
  std::size_t PeakBytes() const;
  int PeakPictures() const;

 private:
  bool Fits(std::size_t bytes) const;

  const std::size_t budget_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int nextTurn_ = 0;
  std::size_t held_ = 0;
  int pictures_ = 0;
  int aloneWaiting_ = 0;
  bool alone_ = false;
  bool stop_ = false;
  std::size_t peakBytes_ = 0;
  int peakPictures_ = 0;
};

}  // namespace zv
