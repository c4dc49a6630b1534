// Pictures for the effect tests: random pictures with every buffer present
// (result, source, overlay and mask, each its own noise) and byte comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "image/zv_image.h"
#include "platform/crt_rand.h"

namespace zvtest {

// A w × h picture whose four buffers hold seeded noise (the seed picks the
// noise; every call with the same arguments gives the same picture). The
// padding bytes are noise too, so a routine that depends on them shows.
inline std::unique_ptr<CZvImage> RandomPicture(int w, int h, unsigned seed, bool allBuffers = true) {
  auto m = std::make_unique<CZvImage>();
  m->width = w;
  m->height = h;
  m->bytesPerPixel = 3;
  unsigned s = seed * 2654435761u + 12345u;
  auto fill = [&](BYTE*& buf) {
    buf = m->AllocBuffer();
    for (std::size_t i = 0; i < m->BufferSize(); ++i) {
      s = s * 1664525u + 1013904223u;
      buf[i] = BYTE(s >> 24);
    }
  };
  fill(m->resultPixels);
  if (allBuffers) {
    fill(m->sourcePixels);
    fill(m->overPixels);
    fill(m->maskPixels);
  }
  return m;
}

// A deep copy of every buffer of a picture.
inline std::unique_ptr<CZvImage> ClonePicture(const CZvImage& from) {
  auto m = std::make_unique<CZvImage>();
  m->width = from.width;
  m->height = from.height;
  m->bytesPerPixel = 3;
  auto copy = [&](BYTE* src, BYTE*& dst) {
    if (!src) return;
    dst = m->AllocBuffer();
    std::memcpy(dst, src, m->BufferSize());
  };
  copy(from.resultPixels, m->resultPixels);
  copy(from.sourcePixels, m->sourcePixels);
  copy(from.overPixels, m->overPixels);
  copy(from.maskPixels, m->maskPixels);
  return m;
}

// The visible pixels of two buffers of two same-sized pictures are equal
// (padding ignored); on failure names the first differing pixel.
inline ::testing::AssertionResult SamePixels(const CZvImage& a, const BYTE* pa, const CZvImage& b, const BYTE* pb) {
  if (a.width != b.width || a.height != b.height)
    return ::testing::AssertionFailure() << "sizes " << a.width << "x" << a.height << " and " << b.width << "x"
                                         << b.height;
  if (!pa || !pb) return ::testing::AssertionFailure() << "missing buffer";
  const int stride = a.Stride();
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width * 3; ++x)
      if (pa[y * stride + x] != pb[y * stride + x])
        return ::testing::AssertionFailure() << "pixel (" << x / 3 << ", row " << y << ") channel " << x % 3 << ": "
                                             << int(pa[y * stride + x]) << " vs " << int(pb[y * stride + x]);
  return ::testing::AssertionSuccess();
}

// Same, on the result buffers.
inline ::testing::AssertionResult SameResult(const CZvImage& a, const CZvImage& b) {
  return SamePixels(a, a.resultPixels, b, b.resultPixels);
}

}  // namespace zvtest
