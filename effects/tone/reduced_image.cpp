// Reduced-image effects: the source reduced to 1/n and repeated over the
// whole result. The reduction walks its own rows with the row step; the
// output rows only read the source and the reduced copy, so they run on
// all cores.
#include <cstring>
#include <utility>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "effects/core/reduction.h"

namespace {

using zv::fx::PixelView;
using zv::fx::Reduced;

// Reduces by n, turns the reduced copy into the tile to repeat with
// makeTile, and lets pixelOf(tile, source, x, y, u, tx) give each result
// pixel (a pointer to three bytes) into a result allocated anew; u is x mod
// the tile's width and tx the tile column x / width, counted along without
// a division. A picture that cannot be
// reduced is left as it is.
template <class MakeTile, class PixelOf>
void Repeat(CZvImage& image, int n, MakeTile makeTile, PixelOf pixelOf) {
  const PixelView src = zv::fx::SourceView(image);
  n = zv::fx::UsableDivisor(src.width, src.height, n);
  if (src.Empty() || n == 0) return;
  const Reduced reduced = makeTile(zv::fx::Reduce(src, n));
  CZvImage::FreeBuffer(image.resultPixels);
  const PixelView out = zv::fx::ResultView(image);
  zv::fx::ParallelRows(src.height, [&](int y) {
    BYTE* o = out.Row(y);
    for (int x = 0, u = 0, tx = 0; x < src.width; ++x, o += 3) {
      std::memcpy(o, pixelOf(reduced, src, x, y, u, tx), 3);
      if (++u == reduced.width) u = 0, ++tx;
    }
  });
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
  Repeat(*this, n, AsItIs, [](const Reduced& r, const PixelView& src, int x, int y, int u, int) {
    return ((x + y) & 1) != 0 ? r.At(u, y % r.height) : src.At(x, y);
  });
}

void CZvImage::ReducedImageKaleidoscope(int n) {
  Repeat(*this, n, AsItIs, [](const Reduced& r, const PixelView&, int, int y, int u, int tx) {
    int v = y % r.height;
    if (tx % 2 == 0) u = r.width - 1 - u;
    if ((y / r.height) % 2 == 0) v = r.height - 1 - v;
    return r.At(u, v);
  });
}

void CZvImage::ReducedImageWoven(int n) {
  Repeat(*this, n, WovenTile, [](const Reduced& t, const PixelView&, int, int y, int u, int) {
    return t.At(u, y % t.height);
  });
}
