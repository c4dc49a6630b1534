// Half flips: the checkerboard, its anchor and the flips applied twice.
#include <gtest/gtest.h>

#include <functional>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

using Flip = void (CZvImage::*)();

// Runs the flip and feeds its result back as the source.
void FlipOnce(CZvImage& m, Flip flip) {
  (m.*flip)();
  m.CopyResultToSource();
}

TEST(HalfFlip, OddPixelsTakeTheMirroredSource) {
  zvtest::ScopedProgress progress;
  auto m = zvtest::MakeImage(4, 3, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 0); });
  m->CopyResultToSource();
  struct Case {
    Flip flip;
    int x, row, fromX, fromRow;
  } const cases[] = {
      {&CZvImage::HalfFlipHorizontal, 0, 0, 0, 0}, {&CZvImage::HalfFlipHorizontal, 1, 0, 2, 0},
      {&CZvImage::HalfFlipHorizontal, 0, 1, 3, 1}, {&CZvImage::HalfFlipVertical, 1, 0, 1, 2},
      {&CZvImage::HalfFlipVertical, 1, 1, 1, 1},   {&CZvImage::HalfFlipBoth, 3, 0, 0, 2},
      {&CZvImage::HalfFlipBoth, 2, 1, 1, 1},       {&CZvImage::HalfFlipBoth, 0, 1, 3, 1},
  };
  for (const Case c : cases) {
    (m.get()->*c.flip)();
    const BYTE* px = m->resultPixels + c.row * m->Stride() + 3 * c.x;
    EXPECT_EQ(px[0], c.fromX) << c.x << "," << c.row;
    EXPECT_EQ(px[1], c.fromRow) << c.x << "," << c.row;
  }
}

// Twice is the identity when the mirror maps odd pixels onto odd ones: an
// odd width (horizontal), an odd height (vertical), an even width + height
// (both).
TEST(HalfFlip, TwiceGivesBackThePicture) {
  zvtest::ScopedProgress progress;
  struct Case {
    Flip flip;
    int w, h;
  } const cases[] = {
      {&CZvImage::HalfFlipHorizontal, 5, 4}, {&CZvImage::HalfFlipHorizontal, 7, 7},
      {&CZvImage::HalfFlipHorizontal, 1, 3}, {&CZvImage::HalfFlipVertical, 4, 5},
      {&CZvImage::HalfFlipBoth, 4, 6},       {&CZvImage::HalfFlipBoth, 5, 7},
  };
  for (const Case c : cases) {
    auto m = zvtest::RandomPicture(c.w, c.h, 11);
    auto original = zvtest::ClonePicture(*m);
    FlipOnce(*m, c.flip);
    FlipOnce(*m, c.flip);
    EXPECT_TRUE(zvtest::SamePixels(*m, m->resultPixels, *original, original->sourcePixels)) << c.w << "x" << c.h;
  }
  // On an even width the second pass changes nothing more.
  auto even = zvtest::RandomPicture(6, 3, 12);
  FlipOnce(*even, &CZvImage::HalfFlipHorizontal);
  auto once = zvtest::ClonePicture(*even);
  FlipOnce(*even, &CZvImage::HalfFlipHorizontal);
  EXPECT_TRUE(zvtest::SameResult(*even, *once));
}

ZV_TINY_CASES(HalfFlip, {
    {"HalfFlipHorizontal", [](CZvImage& m) { m.HalfFlipHorizontal(); }},
    {"HalfFlipVertical", [](CZvImage& m) { m.HalfFlipVertical(); }},
    {"HalfFlipBoth", [](CZvImage& m) { m.HalfFlipBoth(); }},
});

}  // namespace
