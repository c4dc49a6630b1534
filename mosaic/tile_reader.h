// Prepares the tiles of a build ahead of the tile pass on worker threads:
// each tile is read, brought to its size, measured and written to its
// temporary by the caller's prepare function. The pass takes the results
// strictly in index order, and every tile's work depends on that tile alone,
// so the pictures, their measures and the temporaries are the same as when
// each tile is prepared at the moment it is needed; with no workers that is
// exactly what happens.
//
// The pictures being read share one byte budget (see mosaic/read_budget.h),
// so that the memory the readers hold stays near it whatever the number of
// workers. A tile whose preparation finds no memory is prepared again alone;
// when that fails too, taking the tile says so.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

class CZvImage;

namespace zv {

class ReadBudget;

class TileReader {
 public:
  // Tile t's picture, or null when it cannot be read (a bad tile). Throws
  // std::bad_alloc when it lacks memory. Runs on a worker thread, where
  // pumps and progress steps do nothing (zv::OnGuiThread).
  using Prepare = std::function<std::unique_ptr<CZvImage>(int t)>;
  // The bytes that preparing tile t holds at its peak (SIZE_MAX when that
  // cannot be told: the tile is read alone).
  using Cost = std::function<std::size_t(int t)>;

  // What the readers may hold at once by default.
  static constexpr std::size_t kDefaultBudget = std::size_t(512) << 20;

  // threads 0 prepares on the calling thread inside Take, as does a reader
  // whose workers could not start; at most `ahead` results wait in memory.
  // Without a cost every tile counts as nothing against the budget. The
  // destructor waits for the tiles in hand.
  TileReader(int count, Prepare prepare, int threads, int ahead = 32, Cost cost = {},
             std::size_t budget = kDefaultBudget);
  ~TileReader();
  TileReader(const TileReader&) = delete;
  TileReader& operator=(const TileReader&) = delete;

  // The result of tile t (t counts up from 0 by one per call). Throws
  // std::bad_alloc when the tile found no memory, also when prepared alone.
  std::unique_ptr<CZvImage> Take(int t);
  // True when workers prepare the tiles (their pumps and steps did not happen).
  bool Threaded() const { return shared_ != nullptr; }
  // The budget the workers share (null without workers).
  const ReadBudget* Budget() const;

 private:
  struct Shared;
  std::unique_ptr<CZvImage> PrepareHere(int t);

  int count_;
  Prepare prepare_;
  Cost cost_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace zv
