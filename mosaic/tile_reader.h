// Prepares the tiles of a build ahead of the tile pass on worker threads:
// each tile is read, brought to its size, measured and written to its
// temporary by the caller's prepare function. The pass takes the results
// strictly in index order, and every tile's work depends on that tile alone,
// so the pictures, their measures and the temporaries are the same as when
// each tile is prepared at the moment it is needed; with no workers that is
// exactly what happens.
#pragma once

#include <functional>
#include <memory>

class CZvImage;

namespace zv {

class TileReader {
 public:
  // Tile t's picture, or null when it could not be read. Runs on a worker
  // thread, where pumps and progress steps do nothing (zv::OnGuiThread).
  using Prepare = std::function<std::unique_ptr<CZvImage>(int t)>;

  // threads 0 prepares on the calling thread inside Take, as does a reader
  // whose workers could not start; at most `ahead` results wait in memory.
  // The destructor waits for the tiles in hand.
  TileReader(int count, Prepare prepare, int threads, int ahead = 32);
  ~TileReader();
  TileReader(const TileReader&) = delete;
  TileReader& operator=(const TileReader&) = delete;

  // The result of tile t (t counts up from 0 by one per call).
  std::unique_ptr<CZvImage> Take(int t);
  // True when workers prepare the tiles (their pumps and steps did not happen).
  bool Threaded() const { return shared_ != nullptr; }

  // Worker threads for a request of -1: one per usable core (at least 1, at most 16).
  static int DefaultThreads();

 private:
  struct Shared;
  int count_;
  Prepare prepare_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace zv
