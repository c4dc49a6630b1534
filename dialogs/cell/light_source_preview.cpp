/*
 * Draws the light previews by walking every pane pixel and measuring its distance from the light.
 * Pixels inside the inner radius get the solid colour, and pixels up to the outer radius get a
 * blend of colour and picture. The sphere and the cross laser share this walk in Light and differ
 * only in the distance function passed in. The frame paints a border band directly.
 */
#include "dialogs/cell/light_source_preview.h"

#include <cmath>
#include <cstdlib>

namespace zv {

namespace {

template <class Distance>
PreviewImage Light(const PreviewImage& pane, int cx, int cy, int outer, int inner, int red, int green, int blue,
                   Distance distance) {
  PreviewImage out = pane;
  const int colour[3] = {red, green, blue};
  for (int row = 0; row < pane.height; ++row) {
    const int y = pane.height - 1 - row;  // counted from the bottom
    for (int x = 0; x < pane.width; ++x) {
      // Using long long keeps the squared offsets from overflowing int.
      const double u = distance(static_cast<long long>(x) - cx, static_cast<long long>(y) - cy);
      QRgb& p = out.pixels[std::size_t(row) * pane.width + x];
      // With inner 10 and outer 30, u = 20 mixes half picture and half colour; when inner ≥ outer,
      // the division below is never reached.
      if (inner - u > 0) {
        p = qRgb(red, green, blue);
      } else if (outer - u > 0) {
        const int s[3] = {qRed(p), qGreen(p), qBlue(p)};
        int c[3];
        for (int i = 0; i < 3; ++i)
          c[i] = PreviewChannel(s[i] * (u - inner) / (outer - inner) + colour[i] * (outer - u) / (outer - inner));
        p = qRgb(c[0], c[1], c[2]);
      }
    }
  }
  return out;
}

}  // namespace

PreviewImage PreviewSphere(const PreviewImage& pane, int centreX, int centreY, int outer, int inner, int red, int green,
                           int blue) {
  return Light(pane, centreX, centreY, outer, inner, red, green, blue,
               [](long long dx, long long dy) { return std::sqrt(double(dx * dx + dy * dy)); });
}

PreviewImage PreviewCrossLaser(const PreviewImage& pane, int centreX, int centreY, int outer, int inner, int red,
                               int green, int blue) {
  return Light(pane, centreX, centreY, outer, inner, red, green, blue,
               [](long long dx, long long dy) { return std::sqrt(double(std::llabs(dx * dx - dy * dy))); });
}

PreviewImage PreviewFrame(const PreviewImage& pane, int b, int red, int green, int blue) {
  PreviewImage out = pane;
  for (int row = 0; row < pane.height; ++row) {
    const int y = pane.height - 1 - row;
    for (int x = 0; x < pane.width; ++x)
      if (!(x >= b && pane.width - x >= b && y >= b && pane.height - y >= b)) out.Set(x, row, red, green, blue);
  }
  return out;
}

}  // namespace zv
