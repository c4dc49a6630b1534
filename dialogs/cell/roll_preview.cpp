/*
 * Wraps the scaled picture round a cylinder of radius r = size/(2π), giving 2r output lines. Line
 * k takes source line θ·size/(2π) plus the offset, modulo size, where θ = acos(1 − k/r). It is
 * darkened by shade·(r − r·sin θ)/scale, so the middle line, where θ = π/2, gets no shading and
 * the edges get the most. The horizontal roll works on columns and the vertical roll on rows.
 */
#include "dialogs/cell/roll_preview.h"

#include <cmath>

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979;

// Source line and darkening of output line k of a cylinder of radius r over
// a picture of `size` lines.
void RollLine(int k, int r, int size, int o, double scale, double shade, bool shadeFirst, int* line, double* d) {
  const double theta = std::acos(1 - double(k) / r);
  // Adding 0.5 rounds the position, and the wrap below moves negative remainders back into
  // 0..size−1.
  const long long turn = (static_cast<long long>(o) + static_cast<long long>(size * theta / (2 * kPi) + 0.5)) % size;
  *line = int(turn < 0 ? turn + size : turn);
  *d = shadeFirst ? shade * ((r - r * std::sin(theta)) / scale) : ((r - r * std::sin(theta)) / scale) * shade;
}

QRgb Darken(QRgb p, double d) {
  return qRgb(PreviewChannel(qRed(p) - d), PreviewChannel(qGreen(p) - d), PreviewChannel(qBlue(p) - d));
}

}  // namespace

PreviewImage PreviewRollHorizontal(const PreviewImage& scaled, double scale, double shade, int offset) {
  const int r = int(scaled.width / (2 * kPi));
  // Anything under 2π lines gives r 0 and an empty image.
  if (r <= 0 || scaled.height <= 0 || !(scale > 0)) return PreviewImage();
  PreviewImage out(2 * r, scaled.height);
  // The offset is counted in picture lines, so it is brought to the pane's scale.
  const int o = int(offset * scale);
  for (int k = 0; k < 2 * r; ++k) {
    int c;
    double d;
    RollLine(k, r, scaled.width, o, scale, shade, false, &c, &d);
    for (int y = 0; y < scaled.height; ++y) out.pixels[std::size_t(y) * out.width + k] = Darken(scaled.At(c, y), d);
  }
  return out;
}

PreviewImage PreviewRollVertical(const PreviewImage& scaled, double scale, double shade, int offset) {
  const int r = int(scaled.height / (2 * kPi));
  if (r <= 0 || scaled.width <= 0 || !(scale > 0)) return PreviewImage();
  PreviewImage out(scaled.width, 2 * r);
  const int o = int(offset * scale);
  for (int j = 0; j < 2 * r; ++j) {
    int row;
    double d;
    RollLine(j, r, scaled.height, o, scale, shade, true, &row, &d);
    for (int x = 0; x < scaled.width; ++x) out.pixels[std::size_t(j) * out.width + x] = Darken(scaled.At(x, row), d);
  }
  return out;
}

}  // namespace zv
