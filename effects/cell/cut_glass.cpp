// Cut glass and block glass. The cut-glass shifts take the row or column
// index itself as the angle in radians; block glass draws two numbers per
// pixel. Sources are found by the spray's mirror fallback (the row and column
// members by its one-axis form); a pixel without one keeps its value.
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/core/border_rules_spray.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"
#include "platform/row_step.h"

namespace {

using zv::fx::PixelView;

void Copy(BYTE* d, const BYTE* s) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

// Returns false when sourcePixels is null or the result view is empty.
bool Ready(CZvImage& image, PixelView& dst, PixelView& src) {
  if (!image.sourcePixels) return false;
  dst = zv::fx::ResultView(image);
  src = zv::fx::SourceView(image);
  return !dst.Empty();
}

}  // namespace

void CZvImage::GlassCutHorizontal(int amplitude) {
  PixelView dst, src;
  if (!Ready(*this, dst, src)) return;
  for (int y = 0; y < dst.height; ++y) {
    zv::RowStep step;
    // With amplitude 10, row 1 gives sin(1) ≈ 0.841, truncated to 8, so it reads row 9.
    const int h = zv::TruncToInt(std::sin(double(y)) * amplitude);
    int from = y + h;
    // When y + h leaves the picture, the opposite shift y − h is tried. If both leave it, the row
    // is left as it stands.
    if (from < 0 || from >= dst.height) from = y - h;
    if (from < 0 || from >= dst.height) continue;
    std::memcpy(dst.Row(y), src.Row(from), std::size_t(dst.width) * 3);
  }
}

void CZvImage::GlassCutVertical(int amplitude) {
  PixelView dst, src;
  if (!Ready(*this, dst, src)) return;
  // The source column depends only on x, so it is worked out once, and −1 marks a column with
  // none.
  std::vector<int> fromColumn(dst.width);
  for (int x = 0; x < dst.width; ++x) {
    const int t = zv::TruncToInt(std::sin(double(x)) * amplitude);
    int from = x + t;
    if (from < 0 || from >= dst.width) from = x - t;
    fromColumn[x] = from < 0 || from >= dst.width ? -1 : from;
  }
  for (int y = 0; y < dst.height; ++y) {
    zv::RowStep step;
    for (int x = 0; x < dst.width; ++x)
      if (fromColumn[x] >= 0) Copy(dst.At(x, y), src.At(fromColumn[x], y));
  }
}

void CZvImage::GlassCutBoth(int amplitude) {
  PixelView dst, src;
  if (!Ready(*this, dst, src)) return;
  std::vector<int> shiftOfColumn(dst.width);
  // Column shifts are cached per x and the row shift per y, and the fallback picks the source from
  // both.
  for (int x = 0; x < dst.width; ++x) shiftOfColumn[x] = zv::TruncToInt(amplitude * std::sin(double(x)));
  for (int y = 0; y < dst.height; ++y) {
    zv::RowStep step;
    const int dy = zv::TruncToInt(amplitude * std::sin(double(y)));
    for (int x = 0; x < dst.width; ++x) {
      int sx, sy;
      if (zv::fx::SprayMirrorFallback(x, y, shiftOfColumn[x], dy, dst.width, dst.height, sx, sy))
        Copy(dst.At(x, y), src.At(sx, sy));
    }
  }
}

void CZvImage::GlassBlock(int blockSize) {
  PixelView dst, src;
  if (blockSize < 1 || !Ready(*this, dst, src)) return;
  // Seeding with 0 makes the same picture give the same blocks on every run.
  crt::srand(0);
  for (int y = 0; y < dst.height; ++y) {
    zv::RowStep step;
    // With blockSize 4, row 2 gives 3 % 4 + 1 = 4, so m is 0 to 3, and row 3 gives 1, so m is 0.
    const int rowRange = (y + 1) % blockSize + 1;
    for (int x = 0; x < dst.width; ++x) {
      // There are two draws per pixel, m before n, and their order fixes which numbers feed rows
      // and which feed columns.
      const int m = crt::rand() % rowRange;
      const int colRange = (x + 1) % blockSize + 1;
      const int n = crt::rand() % colRange;
      // Each shift is half the draw rounded up (m 3 gives dy 2), so shifts are never negative.
      const int dy = m - m / 2, dx = n - n / 2;
      int sx, sy;
      if (zv::fx::SprayMirrorFallback(x, y, dx, dy, dst.width, dst.height, sx, sy)) Copy(dst.At(x, y), src.At(sx, sy));
    }
  }
}
