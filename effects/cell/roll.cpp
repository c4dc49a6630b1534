// Roll: the picture wrapped around a cylinder, its front half shown.
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/core/constants.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

using zv::fx::kPi;

// Where output position k (0 .. 2n − 1) of the cylinder's face looks: the
// source position around the circumference and the depth below the front.
// arccos and sin depend on the position alone, so they are evaluated once
// for each.
struct Face {
  std::vector<int> from;
  std::vector<double> depth;
};

Face CylinderFace(int n, int size, int offset) {
  Face face;
  face.from.resize(std::size_t(2) * n);
  face.depth.resize(std::size_t(2) * n);
  for (int k = 0; k < 2 * n; ++k) {
    const double angle = std::acos(1.0 - double(k) / n);
    face.depth[k] = n - n * std::sin(angle);
    const std::int64_t arc = zv::TruncToInt(angle * size / (kPi + kPi) + 0.5);
    // The arc and a turn the dialog passes are never negative; a negative
    // turn still lands inside the circumference.
    const std::int64_t at = (arc + offset) % size;
    face.from[k] = int(at < 0 ? at + size : at);
  }
  return face;
}

// The cylinder's radius for a circumference of size pixels.
int RadiusFor(int size) { return zv::TruncToInt(size / (kPi + kPi)); }

BYTE Shaded(BYTE value, double depth, double shade) { return BYTE(zv::ClampByte(value - depth * shade)); }

}  // namespace

void CZvImage::RollHorizontal(double shade, int offset) {
  if (!sourcePixels || width <= 0 || height <= 0) return;
  const int n = RadiusFor(width);
  if (n <= 0) return;
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  const Face face = CylinderFace(n, width, offset);
  OwnedBuffer rolled = NewBuffer(std::size_t(StrideFor(2 * n)) * height);
  width = 2 * n;
  FreeBuffer(resultPixels);
  resultPixels = rolled.release();
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  zv::fx::ParallelRows(dst.height, [&](int i) {
    const BYTE* in = src.Row(i);
    BYTE* out = dst.Row(i);
    for (int j = 0; j < dst.width; ++j) {
      const BYTE* s = in + 3 * std::ptrdiff_t(face.from[j]);
      for (int c = 0; c < 3; ++c) out[3 * j + c] = Shaded(s[c], face.depth[j], shade);
    }
  });
}

void CZvImage::RollVertical(double shade, int offset) {
  if (!sourcePixels || width <= 0 || height <= 0) return;
  const int n = RadiusFor(height);
  if (n <= 0) return;
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  const Face face = CylinderFace(n, height, offset);
  OwnedBuffer rolled = NewBuffer(std::size_t(Stride()) * (2 * n));
  height = 2 * n;
  FreeBuffer(resultPixels);
  resultPixels = rolled.release();
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  // Output row k and source row r count from the top of the picture.
  zv::fx::ParallelRows(dst.height, [&](int k) {
    const BYTE* in = src.Row(src.height - 1 - face.from[k]);
    BYTE* out = dst.Row(dst.height - 1 - k);
    const double depth = face.depth[k];
    for (int j = 0; j < dst.width * 3; ++j) out[j] = Shaded(in[j], depth, shade);
  });
}
