// Tints the chosen tiles and writes them into their cells on a worker thread
// while the cell pass goes on choosing and loading the next ones. A tile
// touches its own cell's pixels alone, so the cells may be written in any
// order beside the pass; the pass waits for the cells in hand (Wait) before
// the window paints the mosaic and before anything else reads or replaces
// the background.
#pragma once

#include <memory>

#include "platform/win_types.h"

class CPixmondeDoc;
class CZvImage;

namespace zv {

class CellPlacer {
 public:
  // tint: tint each tile toward its cell first. threads 0 (or a worker that
  // cannot start) places each tile at once inside Place.
  CellPlacer(CPixmondeDoc& doc, bool tint, int threads);
  // Waits for the cells in hand.
  ~CellPlacer();
  CellPlacer(const CellPlacer&) = delete;
  CellPlacer& operator=(const CellPlacer&) = delete;

  // A tile whose width × height pixels (rows as a picture holds them) stay
  // in memory, unchanged, until the placer is gone: it is copied where it is
  // placed, so that this thread allocates and frees nothing for it.
  void Place(const BYTE* pixels, int width, int height, int col, int row);
  // A picture of its own.
  void Place(std::unique_ptr<CZvImage> tile, int col, int row);
  // Returns once every tile handed in is in its cell.
  void Wait();
  // After Wait: a picture of the tile placed last, as it was placed
  // (tinted), or null. Throws std::bad_alloc when the copy finds no memory.
  std::unique_ptr<CZvImage> TakeLast();

  bool Threaded() const;
  // Whether a tile found no memory to be tinted and placed in (its cell
  // keeps the background; the tiles after it are not placed). Complete
  // after Wait.
  bool Failed() const;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace zv
