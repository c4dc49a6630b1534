// The pictures a preview routine works on: a top-down block of pixels (row 0
// is the top row on screen), one QRgb (0xAARRGGBB) a pixel, the way the
// preview panes show them. A preview routine is a pure function from one of
// these (the unprocessed region) and its parameters to another.
#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

#include "effects/core/parallel_bands.h"
#include "image/zv_image.h"

namespace zv {

struct PreviewImage {
  int width = 0;
  int height = 0;
  std::vector<QRgb> pixels;  // width × height, row by row from the top

  PreviewImage() = default;
  // Black, of that size.
  PreviewImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0xFF000000u) {}

  QRgb At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  void Set(int x, int y, int red, int green, int blue) { pixels[std::size_t(y) * width + x] = qRgb(red, green, blue); }
  bool operator==(const PreviewImage&) const = default;

  // A deep copy as an RGB32 image, and back.
  QImage ToQImage() const;
  static PreviewImage FromQImage(const QImage& image);
};

// A colour value computed in double as a channel: above 255 gives 255,
// anything not ≥ 0 (NaN too) gives 0, the rest is truncated toward zero.
inline int PreviewChannel(double v) { return ClampByte(v); }

// Every pixel of source through fn(red, green, blue, int* outRed, int*
// outGreen, int* outBlue), in place of the copy. Each pixel depends on
// itself alone, so the rows are shared out among the cores (no progress, no
// pumping); fn must not write anything but its outputs.
template <class Fn>
PreviewImage MapPixels(const PreviewImage& source, Fn fn) {
  PreviewImage out = source;
  fx::ParallelQuiet(out.height, [&](int y) {
    QRgb* p = out.pixels.data() + std::size_t(y) * out.width;
    for (int x = 0; x < out.width; ++x, ++p) {
      int r = 0, g = 0, b = 0;
      fn(qRed(*p), qGreen(*p), qBlue(*p), &r, &g, &b);
      *p = qRgb(r, g, b);
    }
  });
  return out;
}

// The part of the picture's result buffer with columns left..right − 1 and
// buffer rows bottom..top − 1 (rows counted from the picture's bottom row),
// upright: the highest buffer row becomes row 0. The rectangle must lie
// inside the picture.
PreviewImage ResultRegion(const CZvImage& picture, int left, int bottom, int right, int top);

// The whole result buffer drawn at scale s from the top-left corner of a
// black block of width × height pixels, as the picture's own zoomed drawing
// does it.
PreviewImage ScaledResult(CZvImage& picture, float s, int width, int height);

}  // namespace zv
