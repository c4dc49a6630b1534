// Light diffusion: the parallel gather against the plain scatter, and the
// ray patterns at the angles the commands pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "effects/cell/light_planes.h"
#include "effects/core/constants.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

using zv::fx::kPi;

double Radians(double degrees) { return degrees * kPi * (1.0 / 180); }

// The scatter exactly as the routines are defined: every light pixel, every
// channel, every offset of the square that passes the pattern and the disc.
using Membership = std::function<bool(int dx, int dy)>;

void PlainDiffuse(CZvImage& m, int r, BYTE threshold, const Membership& inPattern) {
  const int stride = m.Stride();
  const BYTE* src = m.sourcePixels;
  BYTE* res = m.resultPixels;
  for (int i = 0; i < m.height; ++i)
    for (int j = 0; j < m.width; ++j) {
      const BYTE* s = src + i * stride + 3 * j;
      if (!(s[0] >= threshold || s[1] >= threshold || s[2] >= threshold)) continue;
      for (int c = 0; c < 3; ++c)
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            if (!inPattern(dx, dy)) continue;
            const int t = i + dy;
            const int l = j + dx;
            if (t < 0 || t >= m.height || l < 0 || l >= m.width) continue;
            if (!(dx * dx + dy * dy < r * r)) continue;
            const double d = std::sqrt(double(dx * dx + dy * dy));
            const int p = s[c];
            const int n = src[t * stride + 3 * l + c];
            const double v = double(p) / r * (r - d) + double(n) / r * d;
            const int vb = zv::ClampByte(v);
            BYTE& out = res[t * stride + 3 * l + c];
            if (out < vb) out = BYTE(vb);
          }
    }
}

bool OnRay(double a, int dx, int dy) {
  if (-(kPi * 0.25) <= a && a <= kPi * 0.25) return int(std::trunc(dx * std::tan(a))) == dy;
  return int(std::trunc(dy * std::tan(kPi * 0.5 - a))) == dx;
}

struct Variant {
  std::string name;
  std::function<void(CZvImage&, int r, BYTE threshold)> run;
  Membership inPattern;
};

const Variant kVariants[] = {
    {"cloud", [](CZvImage& m, int r, BYTE t) { m.LightDiffuseCloud(r, t); }, [](int, int) { return true; }},
    {"line 0", [](CZvImage& m, int r, BYTE t) { m.LightDiffuseLine(r, 0.0, t); },
     [](int dx, int dy) { return OnRay(0.0, dx, dy); }},
    {"line 30", [](CZvImage& m, int r, BYTE t) { m.LightDiffuseLine(r, Radians(30), t); },
     [](int dx, int dy) { return OnRay(Radians(30), dx, dy); }},
    {"line -90", [](CZvImage& m, int r, BYTE t) { m.LightDiffuseLine(r, Radians(-90), t); },
     [](int dx, int dy) { return OnRay(Radians(-90), dx, dy); }},
    {"line 60", [](CZvImage& m, int r, BYTE t) { m.LightDiffuseLine(r, Radians(60), t); },
     [](int dx, int dy) { return OnRay(Radians(60), dx, dy); }},
    {"cross 45 -45",
     [](CZvImage& m, int r, BYTE t) { m.LightDiffuseCross(r, Radians(45), Radians(-45), t); },
     [](int dx, int dy) { return OnRay(Radians(45), dx, dy) || OnRay(Radians(-45), dx, dy); }},
    {"snow -30 30 90",
     [](CZvImage& m, int r, BYTE t) { m.LightDiffuseSnow(r, Radians(-30), Radians(30), Radians(90), t); },
     [](int dx, int dy) {
       return OnRay(Radians(-30), dx, dy) || OnRay(Radians(30), dx, dy) || OnRay(Radians(90), dx, dy);
     }},
};

// The routine against the plain scatter on one random picture, either with
// the result equal to the source (as the editing command leaves it) or with
// a result of its own (noise darker and brighter than the source). A blocky
// source (flat fields of different brightness with a little grain, like a
// photo) leaves the walk dim stretches to skip.
::testing::AssertionResult MatchesScatter(const Variant& v, int w, int h, int r, BYTE threshold, bool ownResult,
                                          bool blocky = false) {
  auto fast = zvtest::RandomPicture(w, h, unsigned(r * 7 + w));
  if (blocky)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w * 3; ++x) {
        BYTE& b = fast->sourcePixels[y * fast->Stride() + x];
        b = BYTE(((x / 3 / 23 + y / 17) % 3) * 90 + (b & 15));
      }
  if (!ownResult) fast->CopySourceToResult();
  auto plain = zvtest::ClonePicture(*fast);
  v.run(*fast, r, threshold);
  PlainDiffuse(*plain, r, threshold, v.inPattern);
  return zvtest::SameResult(*fast, *plain) << " (" << v.name << ", r " << r << ", threshold " << int(threshold)
                                           << ", " << w << "x" << h << (ownResult ? ", own result)" : ")");
}

TEST(LightDiffusion, GatherMatchesThePlainScatter) {
  zvtest::ScopedProgress progress;
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1}, {9, 1}, {1, 6}, {13, 11}, {31, 7}};
  const int radii[] = {1, 2, 5, 17};
  const BYTE thresholds[] = {0, 150, 255};
  for (const Variant& v : kVariants)
    for (const Size s : sizes)
      for (const int r : radii)
        for (const BYTE threshold : thresholds)
          for (const bool ownResult : {false, true}) ASSERT_TRUE(MatchesScatter(v, s.w, s.h, r, threshold, ownResult));
  // A radius wide enough for every band of distances the walk bounds apart.
  for (const bool ownResult : {false, true}) {
    EXPECT_TRUE(MatchesScatter(kVariants[0], 70, 52, 40, 0, ownResult));
    EXPECT_TRUE(MatchesScatter(kVariants[0], 70, 52, 40, 200, ownResult));
    EXPECT_TRUE(MatchesScatter(kVariants[6], 70, 52, 40, 0, ownResult));
    EXPECT_TRUE(MatchesScatter(kVariants[0], 90, 60, 40, 0, ownResult, true));
    EXPECT_TRUE(MatchesScatter(kVariants[0], 90, 60, 25, 150, ownResult, true));
  }
}

// The planes are made band by band: bands of a few rows (the pictures above
// fit in one) give the same bytes, lights near a band's edge included.
TEST(LightDiffusion, BandsOfAFewRowsGiveTheSameBytes) {
  zvtest::ScopedProgress progress;
  struct WholeBands {
    ~WholeBands() { zv::fx::SetLightDiffusionBandRows(0); }
  } reset;
  for (const int rows : {1, 3, 16}) {
    SCOPED_TRACE(rows);
    zv::fx::SetLightDiffusionBandRows(rows);
    for (const Variant& v : kVariants) {
      ASSERT_TRUE(MatchesScatter(v, 31, 23, 9, 0, false));
      ASSERT_TRUE(MatchesScatter(v, 13, 11, 17, 150, true));
    }
  }
  // Bands narrower than the reach, over every band of distances the walk
  // bounds apart.
  zv::fx::SetLightDiffusionBandRows(7);
  EXPECT_TRUE(MatchesScatter(kVariants[0], 70, 52, 40, 0, false));
  EXPECT_TRUE(MatchesScatter(kVariants[0], 90, 60, 25, 150, true, true));
}

// A single white light on black, radius 10: the pixels it brightens are
// exactly the offsets of the pattern (even the farthest gets at least 1).
std::set<std::pair<int, int>> LitOffsets(const std::function<void(CZvImage&)>& run) {
  const int size = 21;
  auto m = zvtest::MakeSolid(size, size, 0, 0, 0);
  const int stride = m->Stride();
  for (int c = 0; c < 3; ++c) m->resultPixels[10 * stride + 30 + c] = 255;
  m->CopyResultToSource();
  run(*m);
  std::set<std::pair<int, int>> lit;
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j)
      if (m->resultPixels[i * stride + 3 * j] != 0) lit.emplace(j - 10, i - 10);
  return lit;
}

TEST(LightDiffusion, RaysAtTheCommandsAngles) {
  zvtest::ScopedProgress progress;
  std::set<std::pair<int, int>> horizontal, vertical, rising, falling;
  for (int k = -9; k <= 9; ++k) {
    horizontal.emplace(k, 0);
    vertical.emplace(0, k);
    // At ±45° the tangent is just under 1: one pixel off the diagonal.
    if (std::abs(k) <= 7) {
      const int inward = k > 0 ? k - 1 : (k < 0 ? k + 1 : 0);
      rising.emplace(k, inward);
      falling.emplace(k, -inward);
    }
  }
  EXPECT_EQ(LitOffsets([](CZvImage& m) { m.LightDiffuseLine(10, Radians(0), 255); }), horizontal);
  EXPECT_EQ(LitOffsets([](CZvImage& m) { m.LightDiffuseLine(10, Radians(90), 255); }), vertical);
  EXPECT_EQ(LitOffsets([](CZvImage& m) { m.LightDiffuseLine(10, Radians(-90), 255); }), vertical);
  EXPECT_EQ(LitOffsets([](CZvImage& m) { m.LightDiffuseLine(10, Radians(45), 255); }), rising);
  EXPECT_EQ(LitOffsets([](CZvImage& m) { m.LightDiffuseLine(10, Radians(-45), 255); }), falling);
  auto cross = rising;
  cross.insert(falling.begin(), falling.end());
  EXPECT_EQ(LitOffsets([](CZvImage& m) { m.LightDiffuseCross(10, Radians(45), Radians(-45), 255); }), cross);
}

TEST(LightDiffusion, RadiusOneAndUnreachedThresholdLeaveThePicture) {
  zvtest::ScopedProgress progress;
  const std::function<void(CZvImage&)> runs[] = {
      [](CZvImage& m) { m.LightDiffuseCloud(1, 0); },
      [](CZvImage& m) { m.LightDiffuseLine(1, 0.3, 0); },
      [](CZvImage& m) { m.LightDiffuseCross(1, 0.3, -1.2, 0); },
      [](CZvImage& m) { m.LightDiffuseSnow(1, 0.3, -1.2, 1.5, 0); },
  };
  for (const auto& run : runs) {
    auto m = zvtest::RandomPicture(12, 9, 3);
    m->CopySourceToResult();
    auto before = zvtest::ClonePicture(*m);
    run(*m);
    EXPECT_TRUE(zvtest::SameResult(*m, *before));
  }
  auto grey = zvtest::RandomPicture(12, 9, 4);
  for (std::size_t k = 0; k < grey->BufferSize(); ++k) grey->sourcePixels[k] &= 0x7F;
  grey->CopySourceToResult();
  auto before = zvtest::ClonePicture(*grey);
  grey->LightDiffuseCloud(20, 255);
  EXPECT_TRUE(zvtest::SameResult(*grey, *before));
}

ZV_TINY_CASES(LightDiffusion, {
    {"LightDiffuseCloud", [](CZvImage& m) { m.LightDiffuseCloud(20, 100); }},
    {"LightDiffuseLine", [](CZvImage& m) { m.LightDiffuseLine(20, 0.5, 100); }},
    {"LightDiffuseCross", [](CZvImage& m) { m.LightDiffuseCross(3, kPi / 4, -kPi / 4, 0); }},
    {"LightDiffuseSnow", [](CZvImage& m) { m.LightDiffuseSnow(20, -0.5, 0.5, kPi / 2, 0); }},
});

}  // namespace
