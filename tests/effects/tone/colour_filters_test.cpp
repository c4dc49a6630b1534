/*
 * Checks the hue filters against a plain per-pixel hue model that keeps each pixel's luma Y and
 * chroma C. The hue angle sets how C spreads over red and blue, and green balances the luma.
 * SingleHueFilter is pinned on a few colours, and the six gradients are compared byte for byte
 * with the model at hues computed from position, interval and base. The gradients are also checked
 * against the single hue of a pixel's position, and TwoColorFilter on its luma and its light and
 * dark ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "effects/core/effect_fixture.h"
#include "effects/core/luma.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

const BYTE* Px(const CZvImage& m, int x, int y) { return m.resultPixels + y * m.Stride() + 3 * x; }

std::unique_ptr<CZvImage> Colour(int w, int h, int r, int g, int b) {
  auto m = zvtest::MakeSolid(w, h, r, g, b);
  m->CopyResultToSource();
  return m;
}

// ---- the plain hue model, pixel by pixel, as the oracle ------------------

int Clamp(double v) { return v <= 0 ? 0 : (v >= 255 ? 255 : int(v)); }

// Red takes sin t, blue takes cos t, and green takes the value that keeps 0.30 R + 0.59 G + 0.11 B
// at Y before clamping. Worked: pure red gives Y = 76.5 and C = √(76.5² + 178.5²) ≈ 194.2. At hue
// 0 blue is 76.5 + 194.2 = 270.7 → 255, red is 76 and green is 76.5 − 36.2 → 40, as the first case
// below expects.
void PlainHue(const BYTE* in, int h, BYTE* out) {
  const double R = in[2], G = in[1], B = in[0];
  double Y = 0.30 * R + 0.59 * G + 0.11 * B;
  Y = Y < 0 ? 0 : (Y > 255 ? 255 : Y);
  const double U = 0.89 * B - 0.59 * G - 0.30 * R;
  const double V = 0.70 * R - 0.59 * G - 0.11 * B;
  double C = std::sqrt(U * U + V * V);
  C = C > 255 ? 255 : C;
  const double t = 3.14159265358979 * h * 0.005555555555555556;
  out[2] = BYTE(Clamp(Y + C * std::sin(t)));
  out[0] = BYTE(Clamp(Y + C * std::cos(t)));
  out[1] = BYTE(Clamp(Y + C * (-0.3 * std::sin(t) - 0.11 * std::cos(t)) * 1.6949152542372883));
}

// Fills the result from the source pixel by pixel, asking hueOf for the hue at column x of buffer
// row r.
void PlainGradient(CZvImage& m, const std::function<int(int x, int r)>& hueOf) {
  for (int r = 0; r < m.height; ++r)
    for (int x = 0; x < m.width; ++x) {
      const int off = r * m.Stride() + 3 * x;
      PlainHue(m.sourcePixels + off, hueOf(x, r), m.resultPixels + off);
    }
}

TEST(HueModel, SingleHueFacts) {
  zvtest::ScopedProgress progress;
  struct Case {
    int r, g, b;
    short hue;
    int er, eg, eb;
  };
  const Case cases[] = {
      {255, 0, 0, 0, 76, 40, 255},    // hue 0 is the blue axis (blue clamped)
      {255, 0, 0, 90, 255, 0, 76},    // hue 90 the red axis
      {128, 128, 128, 37, 127, 127, 127},  // grey keeps trunc(Y) whatever the hue
      {23, 23, 23, -180, 23, 23, 23},
  };
  for (const Case& c : cases) {
    auto m = Colour(1, 1, c.r, c.g, c.b);
    m->SingleHueFilter(c.hue);
    EXPECT_EQ(Px(*m, 0, 0)[2], c.er) << c.hue;
    EXPECT_EQ(Px(*m, 0, 0)[1], c.eg) << c.hue;
    EXPECT_EQ(Px(*m, 0, 0)[0], c.eb) << c.hue;
  }
  // −180 and 180 give the same colours up to the last bit of sin θ
  // (±3.2e−15), which can tip a truncation by one.
  auto a = zvtest::RandomPicture(16, 16, 4);
  auto b = zvtest::ClonePicture(*a);
  a->SingleHueFilter(-180);
  b->SingleHueFilter(180);
  // Only the bytes of each row's pixels are compared; padding past 3 × width is skipped.
  for (std::size_t i = 0; i < a->BufferSize(); ++i)
    if (i % a->Stride() < std::size_t(3 * a->width)) {
      ASSERT_NEAR(a->resultPixels[i], b->resultPixels[i], 1) << i;
    }
}

TEST(HueModel, GradientsMatchThePlainModel) {
  zvtest::ScopedProgress progress;
  struct Gradient {
    const char* name;
    std::function<void(CZvImage&, int, int)> run;
    std::function<int(int x, int r, int w, int h, int interval, int base)> hue;
  };
  // Hue = trunc(position × interval × 0.1 + base), so interval 7, base −1 at position 3 gives 2.1
  // − 1 = 1.1 → 1.
  auto lin = [](double p, int interval, int base) { return int(p * interval * 0.1 + base); };
  const Gradient gradients[] = {
      {"horizontal", [](CZvImage& m, int i, int b) { m.HueGradientHorizontal(i, b); },
       [&](int, int r, int, int, int i, int b) { return lin(r, i, b); }},
      {"vertical", [](CZvImage& m, int i, int b) { m.HueGradientVertical(i, b); },
       [&](int x, int, int, int, int i, int b) { return lin(x, i, b); }},
      {"left diagonal", [](CZvImage& m, int i, int b) { m.HueGradientLeftDiagonal(i, b); },
       [&](int x, int r, int, int, int i, int b) { return lin(x + r, i, b); }},
      {"right diagonal", [](CZvImage& m, int i, int b) { m.HueGradientRightDiagonal(i, b); },
       [&](int x, int r, int, int, int i, int b) { return lin(x - r, i, b); }},
      {"concentric", [](CZvImage& m, int i, int b) { m.HueGradientConcentric(i, b); },
       [&](int x, int r, int w, int h, int i, int b) {
         // The centre is (w / 2, h / 2) in integer halves, and the distance is truncated before
         // lin scales it.
         const double dx = w / 2 - x, dy = h / 2 - r;
         return lin(int(std::sqrt(dx * dx + dy * dy)), i, b);
       }},
      {"rotation", [](CZvImage& m, int i, int b) { m.HueGradientRotation(i, b); },
       [&](int x, int r, int w, int h, int t, int b) {
         // atan2 takes the horizontal offset first; the centre pixel is given angle 0, so its hue
         // is the base.
         const double a = (x == w / 2 && r == h / 2) ? 0 : std::atan2(w / 2 - x, h / 2 - r) * 360 / 3.14159265358979;
         return int(t * a * 0.1 + b);
       }},
  };
  struct Size {
    int w, h;
  };
  // Sizes include one pixel, one column and one row, where a gradient has a single step in one or
  // both directions.
  const Size sizes[] = {{1, 1}, {1, 9}, {9, 1}, {12, 7}, {33, 41}};
  const std::pair<int, int> params[] = {{10, 0}, {1, -180}, {30, 180}, {5, 37}, {7, -1}};
  unsigned seed = 0;
  for (const Gradient& g : gradients)
    for (const Size s : sizes)
      for (const auto& param : params) {
        // Plain names: clang 14 does not let a lambda capture a structured binding.
        const int interval = param.first, base = param.second;
        SCOPED_TRACE(::testing::Message() << g.name << " " << s.w << "x" << s.h << " " << interval << " " << base);
        auto fast = zvtest::RandomPicture(s.w, s.h, ++seed);
        auto plain = zvtest::ClonePicture(*fast);
        g.run(*fast, interval, base);
        PlainGradient(*plain, [&](int x, int r) { return g.hue(x, r, s.w, s.h, interval, base); });
        ASSERT_TRUE(zvtest::SameResult(*fast, *plain));
      }
}

TEST(HueModel, GradientsAreTheSingleHueOfTheirPosition) {
  zvtest::ScopedProgress progress;
  // Horizontal, interval 10, base 0: buffer row r has hue r. Right diagonal,
  // interval 5: x − r = −1 gives −0.5, truncated to hue 0.
  auto m = zvtest::RandomPicture(5, 6, 9);
  auto h = zvtest::ClonePicture(*m);
  h->HueGradientHorizontal(10, 0);
  auto d = zvtest::ClonePicture(*m);
  d->HueGradientRightDiagonal(5, 0);
  auto single = zvtest::ClonePicture(*m);
  for (int r = 0; r < 6; ++r) {
    single->SingleHueFilter(short(r));
    // The 15 bytes are the 5 pixels of row r, and each of them must equal SingleHueFilter(r)
    // across the whole row.
    EXPECT_EQ(0, std::memcmp(Px(*h, 0, r), Px(*single, 0, r), 15)) << r;
  }
  single->SingleHueFilter(0);
  EXPECT_EQ(0, std::memcmp(Px(*d, 0, 1), Px(*single, 0, 1), 3));
  // Rotation: the centre pixel takes the base hue.
  auto rot = zvtest::ClonePicture(*m);
  rot->HueGradientRotation(30, 45);
  single->SingleHueFilter(45);
  EXPECT_EQ(0, std::memcmp(Px(*rot, 2, 3), Px(*single, 2, 3), 3));
}

TEST(TwoColorFilter, LightForWhiteDarkForBlackLumaBetween) {
  zvtest::ScopedProgress progress;
  // Light white, dark black: the grey luma picture.
  auto m = zvtest::RandomPicture(16, 16, 3);
  // The first three arguments are the light red, green and blue, and the last three are the dark
  // ones, as the checks below show.
  m->TwoColorFilter(255, 255, 255, 0, 0, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const BYTE* s = m->sourcePixels + y * m->Stride() + 3 * x;
      // LumaRGB takes red, green, blue, so the source bytes are passed in reverse; the result is
      // truncated to an int.
      const int luma = int(zv::fx::LumaRGB(s[2], s[1], s[0]));
      for (int c = 0; c < 3; ++c) ASSERT_EQ(Px(*m, x, y)[c], luma);
    }
  // The light colour comes first: white takes it, black the dark one.
  auto w = zvtest::MakeImage(2, 1, [](int x, int, int) { return x == 0 ? 255 : 0; });
  w->CopyResultToSource();
  w->TwoColorFilter(10, 20, 30, 200, 150, 100);
  EXPECT_EQ(Px(*w, 0, 0)[2], 10);
  EXPECT_EQ(Px(*w, 0, 0)[1], 20);
  EXPECT_EQ(Px(*w, 0, 0)[0], 30);
  EXPECT_EQ(Px(*w, 1, 0)[2], 200);
  EXPECT_EQ(Px(*w, 1, 0)[1], 150);
  EXPECT_EQ(Px(*w, 1, 0)[0], 100);
}

}  // namespace

// Registers the two-colour filter, the single hue and each gradient under ZV_TINY_CASES.
ZV_TINY_CASES(ColourFilters, {
    {"TwoColorFilter", [](CZvImage& m) { m.TwoColorFilter(255, 255, 255, 0, 0, 255); }},
    {"SingleHueFilter", [](CZvImage& m) { m.SingleHueFilter(0); }},
    {"HueGradientHorizontal", [](CZvImage& m) { m.HueGradientHorizontal(10, 0); }},
    {"HueGradientVertical", [](CZvImage& m) { m.HueGradientVertical(10, 0); }},
    {"HueGradientLeftDiagonal", [](CZvImage& m) { m.HueGradientLeftDiagonal(10, 0); }},
    {"HueGradientConcentric", [](CZvImage& m) { m.HueGradientConcentric(10, 0); }},
    {"HueGradientRotation", [](CZvImage& m) { m.HueGradientRotation(5, 0); }},
    {"HueGradientRightDiagonal", [](CZvImage& m) { m.HueGradientRightDiagonal(30, -180); }},
});
