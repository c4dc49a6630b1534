// Regions for the preview tests: seeded noise and flat blocks.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zvtest {

inline zv::PreviewImage NoiseRegion(int w, int h, unsigned seed) {
  zv::PreviewImage p(w, h);
  unsigned s = seed * 2654435761u + 7u;
  for (QRgb& q : p.pixels) {
    s = s * 1664525u + 1013904223u;
    q = qRgb(int(s >> 24), int((s >> 16) & 255), int((s >> 8) & 255));
  }
  return p;
}

inline zv::PreviewImage FlatRegion(int w, int h, int r, int g, int b) {
  zv::PreviewImage p(w, h);
  for (QRgb& q : p.pixels) q = qRgb(r, g, b);
  return p;
}

}  // namespace zvtest
