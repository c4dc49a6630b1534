/*
 * Holds each gradient routine, on both bases, to Plain, a per-pixel double-precision version of
 * the same arithmetic, and then pins single values by hand. RunGradient maps a Geometry and Params
 * onto the matching member function, Plain runs on a clone of the same random picture, and
 * SameResult demands exact equality. The later tests cover the ends of the ramps, overshoot past
 * colour 2, the truncated divisor, the luma picture that equal white colours leave, and zero
 * divisors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "effects/core/effect_fixture.h"
#include "effects/core/luma.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

const BYTE* Px(const CZvImage& m, int x, int y) { return m.resultPixels + y * m.Stride() + 3 * x; }

// ---- the plain arithmetic, pixel by pixel, as the oracle ----------------

enum Geometry { kLeftToRight, kTopToBottom, kCircle, kCenterLR, kCenterTB, kSquare };

// color2 comes first because every routine takes it as its first colour; cx and cy matter only for
// the distance geometries.
struct Params {
  COLORREF color2, color1;
  int cx, cy;
  double bias;
  bool white;
};

void Plain(CZvImage& m, Geometry g, const Params& p) {
  const int W = m.width, H = m.height, stride = m.Stride();
  double c1[3], c2[3];
  for (int k = 0; k < 3; ++k) {
    // RGB() keeps red in the low byte, so shift 16 gives blue, 8 green and 0 red, matching the
    // buffer order; the white base inverts both colours.
    const int shift = 8 * (2 - k);  // blue, green, red
    c1[k] = (p.color1 >> shift) & 255;
    c2[k] = (p.color2 >> shift) & 255;
    if (p.white) c1[k] = 255 - c1[k], c2[k] = 255 - c2[k];
  }
  auto dist = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
  double D = 0;
  // Circle takes the truncated distance to the farthest corner (11.31 becomes 11 for (8, 0) in 9 ×
  // 9) and square the largest Chebyshev distance; the centre geometries use the distance to the
  // farther edge column or row.
  for (int xc : {0, W - 1})
    for (int yc : {0, H - 1}) {
      if (g == kCircle) D = std::max(D, std::trunc(dist(p.cx - xc, p.cy - yc)));
      if (g == kSquare) D = std::max(D, double(std::max(std::abs(p.cx - xc), std::abs(p.cy - yc))));
    }
  if (g == kCenterLR) D = std::max(std::abs(p.cx), std::abs(p.cx - (W - 1)));
  if (g == kCenterTB) D = std::max(std::abs(p.cy), std::abs(p.cy - (H - 1)));
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < W; ++x) {
      const BYTE* s = m.sourcePixels + r * stride + 3 * x;
      BYTE* o = m.resultPixels + r * stride + 3 * x;
      const double Y = 0.30 * s[2] + 0.59 * s[1] + 0.11 * s[0];
      for (int k = 0; k < 3; ++k) {
        double ramp;
        if (g == kLeftToRight || g == kTopToBottom) {
          const double w1 = g == kLeftToRight ? p.bias * (W - 1 - x) : p.bias * r;
          const double w2 = g == kLeftToRight ? (1 - p.bias) * x : (1 - p.bias) * (H - 1 - r);
          // The divisor is trunc(w1 + w2): with 4 columns at bias 0.5 the sum is 1.5 at every x, S
          // = 1, so each value is 1.5 times the weighted mean. Only S == 0 divides by the exact
          // sum, and a zero sum gives colour 1, e.g. bias 0 at x = 0.
          const double S = std::trunc(w1 + w2);
          if (S != 0) ramp = (c1[k] * w1 + c2[k] * w2) / S;
          else if (w1 + w2 > 0) ramp = (c1[k] * w1 + c2[k] * w2) / (w1 + w2);
          else ramp = (w1 == 0 && w2 != 0) ? c2[k] : c1[k];
        } else {
          double d = g == kCircle     ? dist(p.cx - x, p.cy - r)
                     : g == kCenterLR ? std::abs(p.cx - x)
                     : g == kCenterTB ? std::abs(p.cy - r)
                                      : std::max(std::abs(p.cx - x), std::abs(p.cy - r));
          // A bias below 1 stretches d past D, so the ramp runs beyond colour 2; D == 0 takes
          // colour 1.
          d = d / p.bias;
          ramp = D == 0 ? c1[k] : (c2[k] * d + c1[k] * (D - d)) / D;
        }
        // Black base scales the ramp by Y / 255, white base scales its distance from 255 by 255 −
        // Y; the value is clamped, then truncated, not rounded.
        const double v = p.white ? 255 - ramp * (255 - Y) * (1.0 / 255) : ramp * Y * (1.0 / 255);
        o[k] = BYTE(v <= 0 ? 0 : (v >= 255 ? 255 : int(v)));
      }
    }
}

void RunGradient(CZvImage& m, Geometry g, const Params& p) {
  using R = void (CZvImage::*)(COLORREF, COLORREF, int, int, double);
  if (g == kLeftToRight)
    p.white ? m.GradientLeftToRightWhiteBase(p.color2, p.color1, p.bias)
            : m.GradientLeftToRightBlackBase(p.color2, p.color1, p.bias);
  else if (g == kTopToBottom)
    p.white ? m.GradientTopToBottomWhiteBase(p.color2, p.color1, p.bias)
            : m.GradientTopToBottomBlackBase(p.color2, p.color1, p.bias);
  else {
    // Slots follow the Geometry enum; the linear slots stay null, since those routines take no
    // point and are called above.
    const R black[] = {nullptr, nullptr, &CZvImage::GradientCircleBlackBase,
                       &CZvImage::GradientCenterToLeftRightBlackBase, &CZvImage::GradientCenterToTopBottomBlackBase,
                       &CZvImage::GradientSquareBlackBase};
    const R white[] = {nullptr, nullptr, &CZvImage::GradientCircleWhiteBase,
                       &CZvImage::GradientCenterToLeftRightWhiteBase, &CZvImage::GradientCenterToTopBottomWhiteBase,
                       &CZvImage::GradientSquareWhiteBase};
    const R routine = p.white ? white[int(g)] : black[int(g)];
    (m.*routine)(p.color2, p.color1, p.cx, p.cy, p.bias);
  }
}

TEST(Gradients, EveryGeometryAndBaseMatchesThePlainArithmetic) {
  zvtest::ScopedProgress progress;
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1}, {1, 6}, {6, 1}, {7, 5}, {13, 17}, {40, 3}};
  // Biases 0 and 1 give the linear ramps a zero divisor at one edge, and 0.01 gives sums below 1;
  // distance biases stay positive because d is divided by them.
  const double linearBiases[] = {0, 0.01, 0.3, 0.5, 1};
  const double distanceBiases[] = {0.5, 1, 1.37};
  unsigned seed = 1;
  for (const Size s : sizes)
    for (int g = kLeftToRight; g <= kSquare; ++g)
      for (bool white : {false, true}) {
        const bool linear = g == kLeftToRight || g == kTopToBottom;
        for (double bias : linear ? std::vector<double>(std::begin(linearBiases), std::end(linearBiases))
                                  : std::vector<double>(std::begin(distanceBiases), std::end(distanceBiases)))
          for (auto [cx, cy] : {std::pair{s.w / 2, s.h / 2}, std::pair{s.w - 1, 0}, std::pair{-3, 50}}) {
            const Params p{RGB(250, 20, 90), RGB(10, 200, 160), cx, cy, bias, white};
            SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " geometry " << g << " white " << white
                                              << " bias " << bias << " point " << cx << "," << cy);
            auto fast = zvtest::RandomPicture(s.w, s.h, ++seed);
            auto plain = zvtest::ClonePicture(*fast);
            RunGradient(*fast, Geometry(g), p);
            Plain(*plain, Geometry(g), p);
            ASSERT_TRUE(zvtest::SameResult(*fast, *plain));
          }
      }
}

TEST(Gradients, ColourOneLiesAtTheStartColourTwoAtTheFarEnd) {
  zvtest::ScopedProgress progress;
  const COLORREF c1 = RGB(200, 0, 0), c2 = RGB(0, 0, 200);
  // Bias 0.5 over 641 columns: S = 320 everywhere, a plain linear ramp.
  auto m = zvtest::MakeGrey(641, 1, 255);
  // Grey 255 leaves the ramp unscaled: red 200 at x = 0, 100 and 100 at x = 320, blue 200 at x =
  // 640.
  m->GradientLeftToRightBlackBase(c2, c1, 0.5);
  EXPECT_EQ(Px(*m, 0, 0)[2], 200);
  EXPECT_EQ(Px(*m, 0, 0)[0], 0);
  EXPECT_EQ(Px(*m, 320, 0)[2], 100);
  EXPECT_EQ(Px(*m, 320, 0)[0], 100);
  EXPECT_EQ(Px(*m, 640, 0)[0], 200);
  // Colour 1 at the top row; white base on black lays the colours themselves.
  auto t = zvtest::MakeGrey(1, 5, 0);
  // On black Y = 0, so white base gives 255 − (255 − c) = c; row 4 has w2 = 0 and takes colour 1,
  // row 0 colour 2.
  t->GradientTopToBottomWhiteBase(c2, c1, 0.5);
  EXPECT_EQ(Px(*t, 0, 4)[2], 200);
  EXPECT_EQ(Px(*t, 0, 0)[0], 200);
  // The circle starts at its point.
  auto c = zvtest::MakeGrey(9, 9, 255);
  c->GradientCircleBlackBase(c2, c1, 8, 0, 1.0);
  EXPECT_EQ(Px(*c, 8, 0)[2], 200);
  // Blue is 200 × 11.31 / 11 ≈ 205.7, truncated to 205; red is 200 × (11 − 11.31) / 11, negative,
  // clamped to 0.
  EXPECT_EQ(Px(*c, 0, 8)[0], 205);  // the far corner (11.31 of D = 11) runs past colour 2
  EXPECT_EQ(Px(*c, 0, 8)[2], 0);
  // A truncated weight sum: 4 columns, bias 0.5: S = 1 instead of 1.5.
  auto four = zvtest::MakeGrey(4, 1, 255);
  four->GradientLeftToRightBlackBase(RGB(100, 100, 100), RGB(100, 100, 100), 0.5);
  EXPECT_EQ(Px(*four, 1, 0)[1], 150);
}

TEST(Gradients, WhiteRampsGiveTheLumaPicture) {
  // Black base with white colours (white base with black ones): trunc(Y) everywhere.
  zvtest::ScopedProgress progress;
  using Fn = std::function<void(CZvImage&, COLORREF)>;
  // Nonzero k picks black base with white colours, k = 0 white base with black ones; equal colours
  // make the ramp flat whatever the point or bias, so v reduces to Y.
  const Fn runs[] = {
      [](CZvImage& m, COLORREF k) { k ? m.GradientCircleBlackBase(k, k, 3, 4, 0.5) : m.GradientCircleWhiteBase(k, k, 3, 4, 0.5); },
      [](CZvImage& m, COLORREF k) {
        k ? m.GradientCenterToLeftRightBlackBase(k, k, 3, 4, 1.5) : m.GradientCenterToLeftRightWhiteBase(k, k, 3, 4, 1.5);
      },
      [](CZvImage& m, COLORREF k) {
        k ? m.GradientCenterToTopBottomBlackBase(k, k, 3, 4, 1) : m.GradientCenterToTopBottomWhiteBase(k, k, 3, 4, 1);
      },
      [](CZvImage& m, COLORREF k) { k ? m.GradientSquareBlackBase(k, k, 0, 0, 1) : m.GradientSquareWhiteBase(k, k, 0, 0, 1); },
  };
  for (const Fn& run : runs)
    for (COLORREF k : {COLORREF(0xFFFFFF), COLORREF(0)}) {
      auto m = zvtest::RandomPicture(8, 9, 5);
      run(*m, k);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 8; ++x) {
          const BYTE* s = m->sourcePixels + y * m->Stride() + 3 * x;
          const int luma = int(zv::fx::LumaRGB(s[2], s[1], s[0]));
          for (int c = 0; c < 3; ++c) ASSERT_EQ(Px(*m, x, y)[c], luma) << x << "," << y;
        }
    }
}

TEST(Gradients, ZeroDivisorsTakeAColourAndFinish) {
  zvtest::ScopedProgress progress;
  const COLORREF c1 = RGB(200, 0, 0), c2 = RGB(0, 0, 200);
  // Bias 0: S = 0 at the left column only: colour 1 there, colour 2 elsewhere.
  auto b0 = zvtest::MakeGrey(5, 1, 255);
  // x = 0 has w1 = w2 = 0 and takes colour 1; x = 1 has w2 = 1, so S = 1 and colour 2 exactly.
  b0->GradientLeftToRightBlackBase(c2, c1, 0);
  EXPECT_EQ(Px(*b0, 0, 0)[2], 200);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(Px(*b0, x, 0)[0], 200) << x;
  // Bias 1: colour 1 everywhere, also in the right column where S = 0.
  auto b1 = zvtest::MakeGrey(5, 1, 255);
  b1->GradientLeftToRightBlackBase(c2, c1, 1);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Px(*b1, x, 0)[2], 200) << x;
  // One column, one row, one pixel: colour 1.
  auto col = zvtest::MakeGrey(1, 3, 255);
  // A single column zeroes both left-to-right weights and a single row both top-to-bottom weights;
  // the pixel and the one-column band with cx = 0 give D = 0.
  col->GradientLeftToRightBlackBase(c2, c1, 0.5);
  auto row = zvtest::MakeGrey(3, 1, 255);
  row->GradientTopToBottomBlackBase(c2, c1, 0.5);
  auto dot = zvtest::MakeGrey(1, 1, 255);
  dot->GradientCircleBlackBase(c2, c1, 0, 0, 1);
  auto band = zvtest::MakeGrey(1, 4, 255);
  band->GradientCenterToLeftRightBlackBase(c2, c1, 0, 2, 1);
  for (CZvImage* m : {col.get(), row.get(), dot.get(), band.get()}) EXPECT_EQ(Px(*m, 0, 0)[2], 200);
}

}  // namespace

// Registers every gradient routine with fixed colours and biases, several points taken from the
// picture's own size.
ZV_TINY_CASES(Gradients, {
    {"GradientLeftToRightBlackBase", [](CZvImage& m) { m.GradientLeftToRightBlackBase(0xFF0000, 0xFFFFFF, 0.5); }},
    {"GradientLeftToRightWhiteBase", [](CZvImage& m) { m.GradientLeftToRightWhiteBase(0xFF0000, 0xFFFFFF, 0); }},
    {"GradientTopToBottomBlackBase", [](CZvImage& m) { m.GradientTopToBottomBlackBase(0xFF0000, 0xFFFFFF, 1); }},
    {"GradientTopToBottomWhiteBase", [](CZvImage& m) { m.GradientTopToBottomWhiteBase(0xFF0000, 0xFFFFFF, 0.5); }},
    {"GradientCircleBlackBase", [](CZvImage& m) { m.GradientCircleBlackBase(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 1); }},
    {"GradientCircleWhiteBase", [](CZvImage& m) { m.GradientCircleWhiteBase(0xFF0000, 0xFFFFFF, 0, 0, 0.5); }},
    {"GradientCenterToLeftRightBlackBase",
     [](CZvImage& m) { m.GradientCenterToLeftRightBlackBase(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 1); }},
    {"GradientCenterToLeftRightWhiteBase",
     [](CZvImage& m) { m.GradientCenterToLeftRightWhiteBase(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 1.5); }},
    {"GradientCenterToTopBottomBlackBase",
     [](CZvImage& m) { m.GradientCenterToTopBottomBlackBase(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 1); }},
    {"GradientCenterToTopBottomWhiteBase",
     [](CZvImage& m) { m.GradientCenterToTopBottomWhiteBase(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 0.5); }},
    {"GradientSquareBlackBase", [](CZvImage& m) { m.GradientSquareBlackBase(0xFF0000, 0xFFFFFF, m.width - 1, 0, 1); }},
    {"GradientSquareWhiteBase",
     [](CZvImage& m) { m.GradientSquareWhiteBase(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 1); }},
});
