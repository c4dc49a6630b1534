/*
 * Recolours previews by hue: PreviewSingleHue applies one hue to every pixel, PreviewHueGradient
 * derives each pixel's hue from its picture position, and PreviewHexagonRotation colours each
 * hexagon cell from its centre. Each copies the region and replaces pixels in the copy. The hue
 * work goes through the effects code's byte triples, which AtHue converts to and from QRgb.
 */
#include "dialogs/tone/hue_preview.h"

#include <cmath>

#include "effects/core/cell_machinery.h"
#include "effects/core/constants.h"
#include "effects/core/hue_model.h"
#include "image/zv_image.h"

namespace zv {
namespace {

QRgb AtHue(QRgb p, const fx::HueAxes& axes) {
  // ApplyHue takes and returns blue, green, red byte order, so the channels are reordered in and
  // out.
  const BYTE in[3] = {BYTE(qBlue(p)), BYTE(qGreen(p)), BYTE(qRed(p))};
  BYTE out[3];
  fx::ApplyHue(in, axes, out);
  return qRgb(out[2], out[1], out[0]);
}

}  // namespace

PreviewImage PreviewSingleHue(const PreviewImage& region, int hue) {
  PreviewImage out = region;
  const fx::HueAxes axes = fx::AxesOfHue(hue);
  for (QRgb& p : out.pixels) p = AtHue(p, axes);
  return out;
}

PreviewImage PreviewHueGradient(const PreviewImage& region, int mode, int turns, int baseHue, int originX,
                                int originY, int pictureWidth, int pictureHeight) {
  PreviewImage out = region;
  // A mode outside 0..5 returns the region's copy unchanged.
  if (mode < 0 || mode > 5) return out;
  const int cx = pictureWidth / 2, cy = pictureHeight / 2;
  for (int i = 0; i < region.height; ++i) {
    // Row i from the top is buffer row height − 1 − i of the region.
    const int y = originY + (region.height - 1 - i);
    for (int k = 0; k < region.width; ++k) {
      const int x = originX + k;
      double t = 0;
      switch (mode) {
        case 0: t = y; break;
        case 1: t = x; break;
        case 2: t = x + y; break;
        case 5: t = x - y; break;
        case 3: {
          const long long dx = cx - x, dy = cy - y;
          // The distance is truncated to whole pixels, so the hue steps ring by ring.
          t = static_cast<int>(std::sqrt(double(dx * dx + dy * dy)));
          break;
        }
        case 4:
          // The centre pixel itself gets t = 0.
          t = (x == cx && y == cy) ? 0.0 : std::atan2(double(cx - x), double(cy - y)) * 360 / fx::kPiWritten;
          break;
      }
      // For example, mode 0 with y = 50, turns 10 and base 0 gives hue 50.
      const int hue = TruncToInt(t * turns * 0.1 + baseHue);
      QRgb& p = out.pixels[std::size_t(i) * out.width + k];
      p = AtHue(p, fx::AxesOfHue(hue));
    }
  }
  return out;
}

PreviewImage PreviewHexagonRotation(const PreviewImage& region, int turns5, int baseHue, int side) {
  PreviewImage out = region;
  const int w = region.width, h = region.height;
  // A side below 2 or an empty region returns the copy unchanged.
  if (side < 2 || w <= 0 || h <= 0) return out;
  const fx::RegularLattice lattice(side, w, h, 2, 2);
  fx::ForEachHexagonCell(
      lattice, lattice.k + 1, [](int) {},
      [&](const fx::LatticeCell& cell) {
        const fx::CellPolygon polygon(cell.v, cell.count);
        // Every pixel in a cell shares that cell's centre.
        const CPoint centre = lattice.R(cell.r, cell.i);
        fx::ForEachCellRun(polygon, cell.left, cell.bottom, cell.right, cell.top, w, h, [&](int y, int x0, int x1) {
          // y counts from the region's bottom row.
          for (int x = x0; x <= x1; ++x) {
            // Run rows count from the bottom, so h − 1 − y finds the top-first row in both images.
            QRgb& p = out.pixels[std::size_t(h - 1 - y) * w + x];
            const QRgb s = region.At(x, h - 1 - y);
            const COLORREF c =
                CZvImage::HueRotationColor(turns5, baseHue, qRed(s), qGreen(s), qBlue(s), centre.x, centre.y, x, y);
            // COLORREF holds red in the low byte and blue in bits 16..23.
            p = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
          }
        });
      });
  return out;
}

}  // namespace zv
