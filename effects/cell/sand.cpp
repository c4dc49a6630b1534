// Sand pictures: two draws per pixel give a neighbour (the spray's offsets and
// mirror fallback); the pixel's own luma, read from the result, is compared
// with the neighbour's from the source, and the member's table picks what the
// pixel becomes.
#include "effects/core/border_rules_spray.h"
#include "effects/core/luma.h"
#include "effects/core/pixel_view.h"
#include "effects/core/spray_offsets.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

using zv::fx::PixelView;

enum class Paint { Neighbour, Colour, White, Black, Keep };

struct SandRule {
  Paint brighter;  // the neighbour's luma is above the pixel's
  Paint otherwise;
  Paint noNeighbour;
};

void Put(BYTE* d, const BYTE* neighbour, Paint paint, const BYTE colour[3]) {
  switch (paint) {
    case Paint::Neighbour:
      d[0] = neighbour[0], d[1] = neighbour[1], d[2] = neighbour[2];
      break;
    case Paint::Colour:
      d[0] = colour[0], d[1] = colour[1], d[2] = colour[2];
      break;
    case Paint::White:
      d[0] = d[1] = d[2] = 255;
      break;
    case Paint::Black:
      d[0] = d[1] = d[2] = 0;
      break;
    case Paint::Keep:
      break;
  }
}

void Sand(CZvImage& image, int range, COLORREF color, SandRule rule) {
  if (range < 1 || !image.sourcePixels) return;
  const PixelView dst = zv::fx::ResultView(image);
  if (dst.Empty()) return;
  const PixelView src = zv::fx::SourceView(image);
  // Buffer order blue, green, red.
  const BYTE colour[3] = {BYTE((color >> 16) & 255), BYTE((color >> 8) & 255), BYTE(color & 255)};
  zv::fx::SeedSprayDraws();
  for (int y = 0; y < dst.height; ++y) {
    zv::RowStep step;
    for (int x = 0; x < dst.width; ++x) {
      const int d1 = zv::fx::DrawSprayOffset(range);
      const int d2 = zv::fx::DrawSprayOffset(range);
      BYTE* d = dst.At(x, y);
      int sx, sy;
      if (!zv::fx::SprayMirrorFallback(x, y, d2, d1, dst.width, dst.height, sx, sy)) {
        Put(d, nullptr, rule.noNeighbour, colour);
        continue;
      }
      const BYTE* s = src.At(sx, sy);
      const double yp = zv::fx::LumaBGR(d[2], d[1], d[0]);
      const double yq = zv::fx::LumaBGR(s[2], s[1], s[0]);
      Put(d, s, yp < yq ? rule.brighter : rule.otherwise, colour);
    }
  }
}

}  // namespace

void CZvImage::ArtSandPicture(int range) { Sand(*this, range, 0, {Paint::Neighbour, Paint::White, Paint::Keep}); }

void CZvImage::ArtSandMonoWhite(int range, COLORREF color) {
  Sand(*this, range, color, {Paint::Colour, Paint::White, Paint::White});
}

void CZvImage::ArtSandMonoBlack(int range, COLORREF color) {
  Sand(*this, range, color, {Paint::Black, Paint::Colour, Paint::Black});
}
