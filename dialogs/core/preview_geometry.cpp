#include "dialogs/core/preview_geometry.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

// A scaled coordinate as an int, toward zero, kept well inside int.
int Trunc(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

}  // namespace

float ThumbnailScale(int tw, int th, int W, int H) {
  if (W <= 0 || H <= 0 || tw <= 0 || th <= 0) return 0.0f;
  const float sx = static_cast<float>(tw) / static_cast<float>(W);
  const float sy = static_cast<float>(th) / static_cast<float>(H);
  return sx <= sy ? sx : sy;
}

float PaneFillingScale(int tw, int th, int W, int H) {
  const float fit = ThumbnailScale(tw, th, W, H);
  if (!(fit > 0.0f)) return fit;
  // A pane fitted to the picture has one side at the fitting scale and the
  // other cut down to whole pixels, so the smaller of the two ratios leaves
  // up to a pixel of the other side unpainted; the larger one fills both.
  // Rounded to a float it can still fall a hair short of the side it comes
  // from: a handful of float steps take that back.
  const auto drawn = [](float s, int side) { return static_cast<int>(s * static_cast<float>(side)); };
  float s = std::max(static_cast<float>(tw) / static_cast<float>(W), static_cast<float>(th) / static_cast<float>(H));
  for (int step = 0; step < 8 && (drawn(s, W) < tw || drawn(s, H) < th); ++step) s = std::nextafter(s, 2.0f * s);
  // Only where that draws the pane to within the pixel that the fitting
  // itself rounded away (that one goes over the edge); a pane of other
  // proportions keeps the margin the picture does not fill.
  const auto fills = [&](int d, int side) { return d >= side && d <= side + 1; };
  return fills(drawn(s, W), tw) && fills(drawn(s, H), th) ? s : fit;
}

FrameRect RegionFrame(RegionOrigin origin, int rw, int rh, float s, int W, int H) {
  FrameRect f;
  f.left = Trunc(static_cast<double>(origin.x * s + 1.0f));
  f.right = Trunc(static_cast<double>((origin.x + rw) * s - 1.0f));
  f.bottom = Trunc(static_cast<double>((H - origin.y) * s - 1.0f));
  f.top = Trunc(static_cast<double>(static_cast<float>(f.bottom) - rh * s + 1.0f));
  // Cut to the picture's area in the thumbnail.
  const int areaRight = Trunc(static_cast<double>(W * s));
  const int areaBottom = Trunc(static_cast<double>(H * s));
  FrameRect cut{std::max(f.left, 0), std::max(f.top, 0), std::min(f.right, areaRight), std::min(f.bottom, areaBottom)};
  if (cut.left >= cut.right || cut.top >= cut.bottom) return FrameRect{};
  return cut;
}

RegionOrigin OriginForPoint(int px, int py, float s, int W, int H, int rw, int rh) {
  if (!(s > 0.0f)) return RegionOrigin{};
  // The pane's row py shows buffer row H − 1 − trunc(py / s), so the top
  // row of the pane reaches the picture's top row and its last row row 0.
  const double fx = std::trunc(static_cast<double>(static_cast<float>(px) / s));
  const double fy = static_cast<double>(H) - 1.0 - std::trunc(static_cast<double>(static_cast<float>(py) / s));
  double x = fx, y = fy;
  if (x + rw > W) x = static_cast<double>(W) - rw;
  if (y + rh > H) y = static_cast<double>(H) - rh;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  return RegionOrigin{Trunc(x), Trunc(y)};
}

PaneSize FittedPane(int pw, int ph, int W, int H) {
  if (W <= 0 || H <= 0) return PaneSize{std::max(pw, 1), std::max(ph, 1)};
  const double s = std::min(static_cast<double>(pw) / W, static_cast<double>(ph) / H);
  return PaneSize{std::max(1, Trunc(W * s)), std::max(1, Trunc(H * s))};
}

}  // namespace zv
