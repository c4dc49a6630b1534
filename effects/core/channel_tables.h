// Source-to-result passes of the colour corrections: each row with the row
// step (rows spread over the cores, the bar advanced once per row), the
// result allocated zero-filled when missing. Nothing is done without a source.
#pragma once

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"

namespace zv::fx {

// Every result byte = the table of its channel applied to the source byte;
// a null table leaves that channel of the result as it is.
void MapChannels(CZvImage& image, const BYTE* blue, const BYTE* green, const BYTE* red);

// fn(const BYTE* sourcePixel, BYTE* resultPixel) for every pixel.
template <class Fn>
void MapPixels(CZvImage& image, Fn fn) {
  const PixelView src = SourceView(image);
  if (src.Empty()) return;
  const PixelView dst = ResultView(image);
  ParallelRows(src.height, [&](int y) {
    const BYTE* s = src.Row(y);
    BYTE* d = dst.Row(y);
    for (int x = 0; x < src.width; ++x, s += 3, d += 3) fn(s, d);
  });
}

}  // namespace zv::fx
