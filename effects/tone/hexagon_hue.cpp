// Hexagon hue rotation: a honeycomb on the regular lattice; inside each
// hexagon every pixel keeps its luma and chroma and takes the hue of its
// angle round the hexagon's centre (the right point R[r][i]).
//
// The hexagons own disjoint pixels, but to stay exact whatever the lattice
// the picture is painted in horizontal bands on all cores, each band walking
// the hexagons in their order and writing only its own rows.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

#include "effects/core/cell_machinery.h"
#include "effects/core/constants.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "image/zv_image.h"

using zv::fx::LatticeCell;
using zv::fx::PixelView;

namespace {

// The hue model of the hue gradients: luma and chroma of the pixel, the hue
// h in whole degrees; returns 0x00BBGGRR.
COLORREF HueModel(BYTE red, BYTE green, BYTE blue, int h) {
  const double r = red, g = green, b = blue;
  double y = zv::fx::LumaRGB(r, g, b);
  y = std::clamp(y, 0.0, 255.0);
  const double u = 0.89 * b - 0.59 * g - 0.30 * r;
  const double v = 0.70 * r - 0.59 * g - 0.11 * b;
  const double c = std::clamp(std::sqrt(u * u + v * v), 0.0, 255.0);
  const double theta = zv::fx::kPiWritten * h * 0.005555555555555556;
  const double s = std::sin(theta), co = std::cos(theta);
  const int newRed = zv::ClampByte(y + c * s);
  const int newBlue = zv::ClampByte(y + c * co);
  const int newGreen = zv::ClampByte(y + c * (-0.3 * s - 0.11 * co) * 1.6949152542372883);
  return RGB(newRed, newGreen, newBlue);
}

}  // namespace

COLORREF CZvImage::HueRotationColor(int turns5, int baseHue, BYTE red, BYTE green, BYTE blue, int centreX,
                                    int centreY, int x, int y) {
  double phi = 0.0;
  if (x != centreX || y != centreY) phi = std::atan2(double(centreX - x), double(centreY - y)) * 360 / zv::fx::kPiWritten;
  const int hue = zv::TruncToInt(turns5 * phi * 0.1 + baseHue);
  return HueModel(red, green, blue, hue);
}

void CZvImage::HueGradientHexagonRotation(int side, int turns5, int baseHue) {
  if (side < 2 || !sourcePixels || width <= 0 || height <= 0) return;
  const PixelView dst = zv::fx::ResultView(*this), src = zv::fx::SourceView(*this);
  const zv::fx::RegularLattice lattice(side, width, height, 2, 2);
  // The hexagons in order; each band of rows walks them all.
  std::vector<LatticeCell> cells;
  int latticeRows = 0;
  zv::fx::ForEachHexagonCell(
      lattice, lattice.k + 1, [&](int) { ++latticeRows; }, [&](const LatticeCell& cell) { cells.push_back(cell); });
  // One band per lattice row keeps the bar's total at rows × t.
  const int bands = std::max(1, latticeRows);
  zv::fx::ParallelRows(
      bands,
      [&](int band) {
        const int ya = int(std::int64_t(height) * band / bands);
        const int yb = int(std::int64_t(height) * (band + 1) / bands) - 1;
        for (const LatticeCell& cell : cells) {
          if (cell.top < ya || cell.bottom > yb) continue;
          const zv::fx::CellPolygon polygon(cell.v, cell.count);
          const CPoint centre = lattice.R(cell.r, cell.i);
          const int cx = centre.x, cy = centre.y;
          zv::fx::ForEachCellRun(polygon, cell.left, std::max(cell.bottom, ya), cell.right, std::min(cell.top, yb),
                                 width, height, [&](int y, int x0, int x1) {
                                   for (int x = x0; x <= x1; ++x) {
                                     const BYTE* s = src.At(x, y);
                                     const COLORREF c = HueRotationColor(turns5, baseHue, s[2], s[1], s[0], cx, cy, x, y);
                                     BYTE* d = dst.At(x, y);
                                     d[0] = BYTE(c >> 16);
                                     d[1] = BYTE(c >> 8);
                                     d[2] = BYTE(c);
                                   }
                                 });
        }
      },
      lattice.t);
}
