/*
 * Checks that Pearl, Haze, Dull and SoftGlow each set every channel from the picture and a soft
 * copy of it. The soft copy is rebuilt here step by step: a uniform spray of the picture, then six
 * passes of an 11 × 11 pyramid convolution over the overlay. Each member must also leave its
 * source and overlay buffers null. Flat pictures, whose soft copy equals themselves, must come out
 * white, black or unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/core/effect_fixture.h"
#include "effects/core/luma.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

// The weights rise from 1 at the corners to 8 in the centre and add up to 472, the divisor passed
// with them, so a flat overlay stays flat.
const short kPyramid[121] = {
    1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1, 2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2, 2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,
    3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3, 3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3,
    3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3, 3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3, 2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,
    2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2, 1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1,
};

// The order also indexes want in the flat-picture test.
enum Member { kPearl, kHaze, kDull, kGlow };

void RunMember(CZvImage& m, Member member, int radius) {
  if (member == kPearl) m.Pearl(radius);
  if (member == kHaze) m.Haze(radius);
  if (member == kDull) m.Dull(radius);
  if (member == kGlow) m.SoftGlow(radius);
}

TEST(SoftLight, EachMemberCombinesThePictureWithItsSoftCopy) {
  zvtest::ScopedProgress progress;
  // Sizes above the kernel and below 10 pixels (the blur's reflection clamps).
  const struct { int w, h, radius; } sizes[] = {{37, 23, 10}, {6, 9, 4}, {3, 2, 2}};
  for (auto size : sizes) {
    auto input = zvtest::RandomPicture(size.w, size.h, 12, false);
    // The soft picture by its steps.
    auto soft = zvtest::ClonePicture(*input);
    // The spray reads the source and writes the result, which then becomes the overlay that the
    // six passes blur.
    soft->CopyResultToSource();
    soft->SprayUniform(size.radius);
    soft->CopyResultToOverlay();
    for (int pass = 0; pass < 6; ++pass) soft->ConvolveOverlay(kPyramid, 11, 472);
    for (Member member : {kPearl, kHaze, kDull, kGlow}) {
      SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " member " << member);
      auto m = zvtest::ClonePicture(*input);
      RunMember(*m, member, size.radius);
      EXPECT_EQ(m->sourcePixels, nullptr);
      EXPECT_EQ(m->overPixels, nullptr);
      for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
          const std::size_t at = std::size_t(y) * m->Stride() + x * 3;
          const BYTE* s = input->resultPixels + at;
          const BYTE* b = soft->overPixels + at;
          const BYTE* got = m->resultPixels + at;
          // LumaRGB takes red, green, blue, hence the reversed BGR bytes.
          const double ys = zv::fx::LumaRGB(s[2], s[1], s[0]), yb = zv::fx::LumaRGB(b[2], b[1], b[0]);
          for (int c = 0; c < 3; ++c) {
            int want = b[c];
            // Example: original 100 and soft 160 give Pearl 195 and SoftGlow 60; Haze keeps the
            // original only where its luma is higher than the soft copy's, Dull only where it is
            // lower.
            if (member == kPearl) want = 255 - std::abs(s[c] - b[c]);
            if (member == kGlow) want = std::abs(s[c] - b[c]);
            if ((member == kHaze && ys > yb) || (member == kDull && ys < yb)) want = s[c];
            ASSERT_EQ(got[c], want) << x << "," << y << " channel " << c;
          }
        }
    }
  }
}

TEST(SoftLight, FlatPicturesGiveWhiteBlackOrThemselves) {
  zvtest::ScopedProgress progress;
  const auto flat = zvtest::MakeSolid(14, 12, 70, 120, 210);
  const BYTE want[4] = {255, 70, 70, 0};  // red byte after pearl, haze, dull, glow
  for (Member member : {kPearl, kHaze, kDull, kGlow}) {
    auto m = zvtest::ClonePicture(*flat);
    RunMember(*m, member, 10);
    const auto expected = member == kPearl  ? zvtest::MakeSolid(14, 12, 255, 255, 255)
                          : member == kGlow ? zvtest::MakeSolid(14, 12, 0, 0, 0)
                                            : zvtest::ClonePicture(*flat);
    EXPECT_TRUE(zvtest::SameResult(*m, *expected)) << member;
    EXPECT_EQ(m->resultPixels[2], want[member]);
  }
}

ZV_TINY_CASES(SoftLight, {
    {"Pearl", [](CZvImage& m) { m.Pearl(10); }},
    {"Haze", [](CZvImage& m) { m.Haze(10); }},
    {"Dull", [](CZvImage& m) { m.Dull(2); }},
    {"SoftGlow", [](CZvImage& m) { m.SoftGlow(300); }},
});

}  // namespace
