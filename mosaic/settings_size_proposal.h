// The sizes the settings dialog proposes on its own (at the first opening,
// for 初期値に戻す, for a picture of another shape): a pair of sides that the
// range check of OK accepts, in the aspect of a reference picture whenever
// that aspect fits the range, and the cut of a mosaic side to whole cells.
#pragma once

namespace zv {

// The ranges OK accepts for a side of the mosaic and of a tile.
inline constexpr int kMosaicSideMin = 500, kMosaicSideMax = 1920;
inline constexpr int kTileSideMin = 10, kTileSideMax = 100;

struct SizeProposal {
  int side = 0;        // the side the proposal started from
  int other = 0;       // the other side
  bool aspectKept = true;
};

// A size of preferred on one side, the other side by the reference's aspect
// (other = side × refOther / refSide, truncated, as the dialog computes it).
// When that other side falls outside minimum..maximum, the side moves to
// the nearest value whose partner lies inside. When no such pair exists, the
// reference's longer side takes the maximum, the shorter one the aspect's
// value clamped into the range, and aspectKept is false. The references
// must be positive.
SizeProposal ProposeSize(int preferred, int refSide, int refOther, int minimum, int maximum);

// The number of whole cells of length cell (positive) in side: side / cell,
// one more when that many cells fall short of minimum. A side within
// minimum..maximum thus stays within that range as long as minimum + cell
// does not pass maximum (true for the mosaic and tile ranges above).
int WholeCells(int side, int cell, int minimum);

}  // namespace zv
