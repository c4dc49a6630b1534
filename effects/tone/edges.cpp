// Edges: every pixel against its neighbour one column right and one buffer
// row up. Rows are independent (source in, result out), so they run on all
// cores.
#include <cmath>

#include "effects/core/edge_luma.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"

namespace {

using zv::fx::PixelView;

// op(P, N, out) for each visited pixel: rows 0 .. H − 2, columns 0 .. W − 2.
template <class Op>
void EachPair(CZvImage& image, Op op) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(image);
  zv::fx::ParallelRows(src.height - 1, [&](int y) {
    for (int x = 0; x + 1 < src.width; ++x) op(src.At(x, y), src.At(x + 1, y + 1), out.At(x, y));
  });
}

double EdgeLuma(const BYTE* p) { return zv::fx::EdgeLumaBGR(p[2], p[1], p[0]); }

// The darker of the two when their brightness differs by at least threshold
// (P when equal), else null.
const BYTE* DarkerAcrossEdge(const BYTE* p, const BYTE* n, int threshold) {
  const double vp = EdgeLuma(p);
  const double vn = EdgeLuma(n);
  if (!(threshold <= std::fabs(vp - vn))) return nullptr;
  return vp > vn ? n : p;
}

}  // namespace

void CZvImage::EdgeXorBlackBase() {
  EachPair(*this, [](const BYTE* p, const BYTE* n, BYTE* o) {
    for (int c = 0; c < 3; ++c) o[c] = BYTE(p[c] ^ n[c]);
  });
}

void CZvImage::EdgeXorWhiteBase() {
  EachPair(*this, [](const BYTE* p, const BYTE* n, BYTE* o) {
    for (int c = 0; c < 3; ++c) o[c] = BYTE(BYTE(~n[c]) ^ p[c]);
  });
}

void CZvImage::EdgeShaded(int threshold, int shade) {
  EachPair(*this, [threshold, shade](const BYTE* p, const BYTE* n, BYTE* o) {
    if (const BYTE* d = DarkerAcrossEdge(p, n, threshold))
      for (int c = 0; c < 3; ++c) o[c] = BYTE(zv::ClampByte(double(d[c]) + shade));
  });
}

void CZvImage::EdgeGivenColor(int threshold, COLORREF color) {
  const BYTE bgr[3] = {BYTE((color >> 16) & 255), BYTE((color >> 8) & 255), BYTE(color & 255)};
  EachPair(*this, [threshold, &bgr](const BYTE* p, const BYTE* n, BYTE* o) {
    if (DarkerAcrossEdge(p, n, threshold))
      for (int c = 0; c < 3; ++c) o[c] = bgr[c];
  });
}

void CZvImage::EdgeInColor(int threshold) {
  EachPair(*this, [threshold](const BYTE* p, const BYTE* n, BYTE* o) {
    const bool near = (n[0] ^ p[0]) < threshold || (n[1] ^ p[1]) < threshold || (n[2] ^ p[2]) < threshold;
    for (int c = 0; c < 3; ++c) o[c] = near ? BYTE(255) : p[c];
  });
}
