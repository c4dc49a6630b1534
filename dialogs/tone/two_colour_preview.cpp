/*
 * Computes the preview pixels for the two-colour dialog. The filter maps each pixel's luma between
 * the two colours through MapPixels. The gradients and fade-outs instead walk every pixel, take
 * per-pixel weights from a linear ramp or a distance ramp, and mix each channel with them. For the
 * distance shapes a reach is found once per picture: the largest distance from (cx, cy) in the
 * shape's own metric. Each pixel's distance is divided by bias and weighed against that reach. The
 * gradient and fade-out channels go through PreviewChannel, except in the zero-divisor cases,
 * which give 0 or 255 directly.
 */
#include "dialogs/tone/two_colour_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/core/luma.h"

namespace zv {
namespace {

// 1/255, multiplied in place of a division by 255.
constexpr double kOne255 = 0.00392156862745098;

struct Rgb {
  double red, green, blue;
};

// COLORREF keeps red in the low byte, so 0x00336699 splits into red 153, green 102 and blue 51.
Rgb Channels(COLORREF c) { return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)}; }

// The weights of a ramp at one pixel and the divisor they share:
// value = (a × wa + b × wb) / divisor.
struct Weights {
  double wa = 0, wb = 0;
  double divisor = 1;
};

// Colour a weighs bias × the distance from the far end, and colour b weighs (1 − bias) × the
// index. For example, bias 0.5, n = 11 and t = 3 give wa 3.5, wb 1.5 and divisor 5.
Weights Linear(double bias, int n, int t) {
  Weights w;
  w.wa = bias * (n - 1 - t);
  w.wb = (1 - bias) * t;
  // The divisor is truncated, so it can fall short of wa + wb: bias 0.3, n = 4 and t = 1 give 0.6
  // + 0.7 = 1.3, and the divisor is 1. With bias 0 at t = 0 both weights and the divisor are 0,
  // which takes the zero-divisor branch.
  w.divisor = static_cast<int>(w.wa + w.wb);
  return w;
}

// Widened to long long so that large coordinate differences cannot overflow int before the square
// root.
long long Squared(int a, int b) { return (long long)a * a + (long long)b * b; }

// D of the circle: the largest distance to a corner, truncated.
int CircleReach(int width, int height, int cx, int cy) {
  // Only the four corners are tried, since the farthest pixel of a rectangle from any point is a
  // corner. On a 100 × 50 picture centred at (0, 0), corner (99, 49) gives √12202 ≈ 110.46, which
  // truncates to 110.
  double far = 0;
  for (int X : {0, width - 1})
    for (int Y : {0, height - 1}) far = std::max(far, std::sqrt(double(Squared(cx - X, cy - Y))));
  return static_cast<int>(far);
}

// The same corner search with the larger axis distance. On a 100 × 50 picture with centre (10,
// 10), corner (99, 49) gives max(89, 39) = 89.
int SquareReach(int width, int height, int cx, int cy) {
  int far = 0;
  for (int X : {0, width - 1})
    for (int Y : {0, height - 1}) far = std::max(far, std::max(std::abs(cx - X), std::abs(cy - Y)));
  return far;
}

// The distance ramp: (a × (D − d) + b × d) / D.
Weights Distance(double d, int reach) {
  // A distance beyond the reach makes wa negative. A reach of 0 makes the divisor 0 and takes the
  // zero-divisor branch.
  Weights w;
  w.wa = reach - d;
  w.wb = d;
  w.divisor = reach;
  return w;
}

}  // namespace

PreviewImage PreviewTwoColorFilter(const PreviewImage& source, COLORREF color1, COLORREF color2) {
  const Rgb c1 = Channels(color1), c2 = Channels(color2);
  // Luma weighs colour 1 and its complement weighs colour 2, so Y = 255 gives colour 1 and Y = 0
  // gives colour 2. Each product is truncated.
  return MapPixels(source, [&](int r, int g, int b, int* outR, int* outG, int* outB) {
    const double y = fx::LumaBGR(r, g, b);
    *outR = static_cast<int>((c1.red * y + c2.red * (255 - y)) * kOne255);
    *outG = static_cast<int>((c1.green * y + c2.green * (255 - y)) * kOne255);
    *outB = static_cast<int>((c1.blue * y + c2.blue * (255 - y)) * kOne255);
  });
}

PreviewImage PreviewGradient(const PreviewImage& source, GradientShape shape, bool whiteBase, COLORREF color1,
                             COLORREF color2, double bias, int cx, int cy) {
  Rgb c1 = Channels(color1), c2 = Channels(color2);
  // The white base ramps between the complemented colours; the 255 − … in channel turns the result
  // back.
  if (whiteBase) {
    c1 = {255 - c1.red, 255 - c1.green, 255 - c1.blue};
    c2 = {255 - c2.red, 255 - c2.green, 255 - c2.blue};
  }
  const int w = source.width, h = source.height;
  // Only the distance shapes use reach; it stays 0 for the two linear shapes.
  int reach = 0;
  switch (shape) {
    case GradientShape::Circle: reach = CircleReach(w, h, cx, cy); break;
    case GradientShape::CenterToLeftRight: reach = std::max(std::abs(cx), std::abs(w - 1 - cx)); break;
    case GradientShape::CenterToTopBottom: reach = std::max(std::abs(cy), std::abs(h - 1 - cy)); break;
    case GradientShape::Square: reach = SquareReach(w, h, cx, cy); break;
    default: break;
  }
  PreviewImage out = source;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Weights wt;
      switch (shape) {
        case GradientShape::LeftToRight: wt = Linear(bias, w, x); break;
        case GradientShape::TopToBottom: wt = Linear(bias, h, y); break;
        // Dividing by bias stretches the distances when bias is below 1. With bias 0.5, a pixel 20
        // away counts as 40, so colour 2 is reached sooner.
        case GradientShape::Circle: wt = Distance(std::sqrt(double(Squared(cx - x, cy - y))) / bias, reach); break;
        case GradientShape::CenterToLeftRight: wt = Distance(std::abs(cx - x) / bias, reach); break;
        case GradientShape::CenterToTopBottom: wt = Distance(std::abs(cy - y) / bias, reach); break;
        case GradientShape::Square:
          wt = Distance(std::max(std::abs(cx - x), std::abs(cy - y)) / bias, reach);
          break;
      }
      const QRgb p = source.At(x, y);
      const double luma = fx::LumaBGR(qRed(p), qGreen(p), qBlue(p));
      const auto channel = [&](double a, double b) {
        const double sum = a * wt.wa + b * wt.wb;
        // With no divisor the white base gives 0. The black base gives 255 only where both the
        // weighted sum and the luma are above 0.
        if (wt.divisor == 0) return whiteBase ? 0 : (sum > 0 && luma > 0 ? 255 : 0);
        const double r = sum / wt.divisor;
        // The black base scales the ramp by luma/255, so r = 200 at luma 127.5 gives 100. The
        // white base subtracts from 255 in proportion to 255 − luma.
        const double v = whiteBase ? 255 - (r * (255 - luma)) * kOne255 : (r * luma) * kOne255;
        return PreviewChannel(v);
      };
      out.Set(x, y, channel(c1.red, c2.red), channel(c1.green, c2.green), channel(c1.blue, c2.blue));
    }
  return out;
}

PreviewImage PreviewFadeOut(const PreviewImage& source, FadeDirection direction, COLORREF color, double bias, int cx,
                            int cy) {
  const Rgb c = Channels(color);
  const int w = source.width, h = source.height;
  // Only the circle fade uses a reach.
  const int reach = direction == FadeDirection::Circle ? CircleReach(w, h, cx, cy) : 0;
  PreviewImage out = source;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Weights wt;
      switch (direction) {
        case FadeDirection::Right: wt = Linear(bias, w, x); break;
        case FadeDirection::Down: wt = Linear(bias, h, y); break;
        // Linear gives the larger wa at index 0. Swapping the weights moves the full picture
        // weight to the right edge, or to the bottom row for Up.
        case FadeDirection::Left: wt = Linear(bias, w, x); std::swap(wt.wa, wt.wb); break;
        case FadeDirection::Up: wt = Linear(bias, h, y); std::swap(wt.wa, wt.wb); break;
        case FadeDirection::Circle: wt = Distance(std::sqrt(double(Squared(cx - x, cy - y))) / bias, reach); break;
      }
      const QRgb p = source.At(x, y);
      const auto channel = [&](double picture, double colour) {
        const double sum = picture * wt.wa + colour * wt.wb;
        // With no divisor a positive numerator gives 255, and anything else gives 0.
        if (wt.divisor == 0) return sum > 0 ? 255 : 0;
        return PreviewChannel(sum / wt.divisor);
      };
      out.Set(x, y, channel(qRed(p), c.red), channel(qGreen(p), c.green), channel(qBlue(p), c.blue));
    }
  return out;
}

}  // namespace zv
