// Reduced-image effects: the source reduced to 1/n and repeated over the
// whole result. The reduction walks its own rows with the row step; the
// output rows only read the source and the reduced copy, so they run on
// all cores.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "effects/core/reduction.h"

namespace {

using zv::fx::PixelView;
using zv::fx::Reduced;

// Reduces by n, turns the reduced copy into the tile to repeat with
// makeTile, and lets writeRow(tile, source, y, row) write each row of a
// result allocated anew. A picture that cannot be reduced is left as it is.
template <class MakeTile, class WriteRow>
void Repeat(CZvImage& image, int n, MakeTile makeTile, WriteRow writeRow) {
  const PixelView src = zv::fx::SourceView(image);
  n = zv::fx::UsableDivisor(src.width, src.height, n);
  if (src.Empty() || n == 0) return;
  const Reduced tile = makeTile(zv::fx::Reduce(src, n));
  CZvImage::OwnedBuffer result = image.NewBuffer();
  CZvImage::FreeBuffer(image.resultPixels);
  image.resultPixels = result.release();
  const PixelView out = zv::fx::ResultView(image);
  zv::fx::ParallelRows(src.height, [&](int y) { writeRow(tile, src, y, out.Row(y)); });
}

// Fills `count` pixels of a row by repeating a pattern of `period` pixels.
void RepeatPattern(BYTE* row, int count, const BYTE* pattern, int period) {
  for (int x = 0; x < count; x += period)
    std::memcpy(row + 3 * std::size_t(x), pattern, 3 * std::size_t(std::min(period, count - x)));
}

// The pinwheel tile of the woven effect: side w′ + h′ with w′ ≤ h′, four
// copies of the reduced picture placed round the gaps, which stay black.
Reduced WovenTile(Reduced reduced) {
  Reduced r = reduced;
  if (r.height < r.width) {  // wider than tall: transpose so that w′ ≤ h′
    r.width = reduced.height;
    r.height = reduced.width;
    for (int i = 0; i < r.height; ++i)
      for (int k = 0; k < r.width; ++k) std::memcpy(&r.pixels[3 * (std::size_t(i) * r.width + k)], reduced.At(i, k), 3);
  }
  const int w = r.width, h = r.height, side = w + h, j = (h - w) / 2;
  Reduced t;
  t.width = t.height = side;
  t.pixels.assign(std::size_t(3) * side * side, 0);
  auto put = [&](int row, int col, const BYTE* p) { std::memcpy(&t.pixels[3 * (std::size_t(row) * side + col)], p, 3); };
  for (int m = 0; m < h; ++m)
    for (int k = 0; k < w; ++k) put(m, j + k, r.At(k, m));
  for (int m = 0; m < w; ++m)
    for (int k = 0; k < h; ++k) put(j + m, (j + w + k) % side, r.At(w - 1 - m, h - 1 - k));
  for (int m = 0; m < w; ++m)
    for (int k = 0; k < h; ++k) put(h + m, k, r.At(m, k));
  for (int m = 0; m < h; ++m)
    for (int k = 0; k < w; ++k) put((w + j + m) % side, h + k, r.At(w - 1 - k, h - 1 - m));
  return t;
}

Reduced AsItIs(Reduced r) { return r; }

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
  Repeat(*this, n, WovenTile, [](const Reduced& t, const PixelView& src, int y, BYTE* row) {
    RepeatPattern(row, src.width, t.At(0, y % t.height), t.width);
  });
}
