// Reduced-image effects: the source reduced to 1/n and repeated over the
// whole result. The reduction walks its own rows with the row step; the
// output rows only read the source and the reduced copy, so they run on
// all cores.
#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "effects/core/reduction.h"

namespace {

using zv::fx::PixelView;
using zv::fx::Reduced;

// Reduces by n, turns the reduced copy into what the rows repeat with
// makeTile(reduced, width, height), and lets writeRow(tile, source, y, row)
// write each row of a result allocated anew. A picture that cannot be
// reduced is left as it is. All work memory is picture memory.
template <class MakeTile, class WriteRow>
void Repeat(CZvImage& image, int n, MakeTile makeTile, WriteRow writeRow) {
  const PixelView src = zv::fx::SourceView(image);
  n = zv::fx::UsableDivisor(src.width, src.height, n);
  if (src.Empty() || n == 0) return;
  const auto tile = makeTile(zv::fx::Reduce(src, n), src.width, src.height);
  CZvImage::OwnedBuffer result = image.NewBuffer();
  CZvImage::FreeBuffer(image.resultPixels);
  image.resultPixels = result.release();
  const PixelView out = zv::fx::ResultView(image);
  zv::fx::ParallelRows(src.height, [&](int y) { writeRow(tile, src, y, out.Row(y)); });
}

// Fills `count` pixels of a row by repeating a pattern of `period` pixels
// (of which only the first `count` are read when the period is longer).
void RepeatPattern(BYTE* row, int count, const BYTE* pattern, int period) {
  for (int x = 0; x < count; x += period)
    std::memcpy(row + 3 * std::size_t(x), pattern, 3 * std::size_t(std::min(period, count - x)));
}

// The part of the woven effect's square tile that a picture shows: pixel
// (x, y) shows tile pixel (x mod side, y mod side), so only the first
// min(side, H) rows of the tile and the first min(side, W) pixels of each
// are ever read. The whole tile, side² pixels, would outgrow a picture long
// and thin by far (65535 × 1 pixels: a tile of 65536²).
struct WovenTile {
  int side = 0;
  int rows = 0;
  int columns = 0;
  CZvImage::OwnedBuffer pixels;  // rows × columns pixels, no padding

  const BYTE* Row(int t) const { return pixels.get() + 3 * std::size_t(t) * columns; }
};

// The pinwheel tile: side w′ + h′ with w′ ≤ h′, four copies of the reduced
// picture placed round the gaps, which stay black. Each placement is written
// where it falls inside the part kept, in the same order as over the whole
// tile.
WovenTile MakeWovenTile(const Reduced& reduced, int width, int height) {
  // Wider than tall: the copies are of the reduced picture transposed, so
  // that w′ ≤ h′. at(k, m) is pixel (column k, row m) of that copy.
  const bool transposed = reduced.height < reduced.width;
  const int w = transposed ? reduced.height : reduced.width;
  const int h = transposed ? reduced.width : reduced.height;
  const auto at = [&](int k, int m) { return transposed ? reduced.At(m, k) : reduced.At(k, m); };
  WovenTile t;
  t.side = w + h;
  t.rows = std::min(t.side, height);
  t.columns = std::min(t.side, width);
  t.pixels = CZvImage::NewBuffer(3 * std::size_t(t.rows) * t.columns);
  const int side = t.side, j = (h - w) / 2;
  const auto put = [&](int row, int col, const BYTE* p) {
    if (col < t.columns) std::memcpy(t.pixels.get() + 3 * (std::size_t(row) * t.columns + col), p, 3);
  };
  // Every placement's row depends on m alone: rows past the part kept are
  // passed over whole.
  for (int m = 0; m < h && m < t.rows; ++m)
    for (int k = 0; k < w; ++k) put(m, j + k, at(k, m));
  for (int m = 0; m < w && j + m < t.rows; ++m)
    for (int k = 0; k < h; ++k) put(j + m, (j + w + k) % side, at(w - 1 - m, h - 1 - k));
  for (int m = 0; m < w && h + m < t.rows; ++m)
    for (int k = 0; k < h; ++k) put(h + m, k, at(m, k));
  for (int m = 0; m < h; ++m) {
    const int row = (w + j + m) % side;
    if (row >= t.rows) continue;
    for (int k = 0; k < w; ++k) put(row, h + k, at(w - 1 - k, h - 1 - m));
  }
  return t;
}

Reduced AsItIs(Reduced r, int, int) { return r; }

}  // namespace

void CZvImage::ReducedImageTranslucent(int n) {
  // The picture where x + y is even, R[y mod h][x mod w] where it is odd.
  Repeat(*this, n, AsItIs, [](const Reduced& r, const PixelView& src, int y, BYTE* row) {
    std::memcpy(row, src.Row(y), 3 * std::size_t(src.width));
    const BYTE* line = r.At(0, y % r.height);
    for (int x = 1 - (y & 1), u = x % r.width; x < src.width; x += 2) {
      std::memcpy(row + 3 * std::size_t(x), line + 3 * std::size_t(u), 3);
      u += 2;  // then back into 0 .. w − 1 (twice for w = 1)
      if (u >= r.width) u -= r.width;
      if (u >= r.width) u -= r.width;
    }
  });
}

void CZvImage::ReducedImageKaleidoscope(int n) {
  // Tile columns alternate mirrored (even) and upright (odd): a row repeats
  // every 2w pixels. Even tile rows are mirrored top to bottom.
  Repeat(*this, n, AsItIs, [](const Reduced& r, const PixelView& src, int y, BYTE* row) {
    int v = y % r.height;
    if ((y / r.height) % 2 == 0) v = r.height - 1 - v;
    thread_local std::vector<BYTE> pattern;
    pattern.resize(6 * std::size_t(r.width));
    for (int u = 0; u < r.width; ++u) {
      std::memcpy(&pattern[3 * std::size_t(u)], r.At(r.width - 1 - u, v), 3);
      std::memcpy(&pattern[3 * std::size_t(r.width + u)], r.At(u, v), 3);
    }
    RepeatPattern(row, src.width, pattern.data(), 2 * r.width);
  });
}

void CZvImage::ReducedImageWoven(int n) {
  Repeat(*this, n, MakeWovenTile, [](const WovenTile& t, const PixelView& src, int y, BYTE* row) {
    RepeatPattern(row, src.width, t.Row(y % t.side), t.side);
  });
}
