/*
 * Checks the edge effects on tiny hand-built pictures, where each pixel is set against its
 * diagonal neighbour one step right and one step down. Prepared fills the result with 77, so a
 * pixel an effect leaves alone stands out when read back.
 */
#include <gtest/gtest.h>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

using zvtest::MakeImage;

// Reads channel c (0 blue, 1 green, 2 red) of pixel (x, y), with rows stride bytes apart and three
// bytes per pixel.
int At(const CZvImage& m, const BYTE* buf, int x, int y, int c) { return buf[y * m.Stride() + 3 * x + c]; }

// A picture whose source is `source` and whose result holds 77 everywhere,
// so unwritten pixels show.
template <class Fn>
std::unique_ptr<CZvImage> Prepared(int w, int h, Fn source) {
  auto m = MakeImage(w, h, source);
  // The copy comes before the fill, so the generated values stay in the source and only the result
  // holds 77.
  m->CopyResultToSource();
  std::memset(m->resultPixels, 77, m->BufferSize());
  return m;
}

TEST(Edges, XorOfFlatAreasAndUntouchedTopRowAndRightColumn) {
  zvtest::ScopedProgress progress;
  for (bool white : {false, true}) {
    auto m = Prepared(4, 3, [](int, int, int) { return 0x55; });
    white ? m->EdgeXorWhiteBase() : m->EdgeXorBlackBase();
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        // Flat 0x55 XORs to 0 with every neighbour, so black base writes 0 and white base 255; row
        // y == 2 and column x == 3 have no diagonal neighbour and keep 77.
        const int expected = (y == 2 || x == 3) ? 77 : (white ? 255 : 0);
        ASSERT_EQ(At(*m, m->resultPixels, x, y, 1), expected) << white << " " << x << "," << y;
      }
  }
  EXPECT_EQ(progress.model.GetProgressPos(), 4);

  // 0x55 against its diagonal neighbour 0xAA.
  auto m = Prepared(2, 2, [](int x, int y, int) { return x == 1 && y == 1 ? 0xAA : 0x55; });
  // 0x55 XOR 0xAA is 0xFF: black base writes it, and white base, run on the same picture, writes
  // its complement 0x00.
  m->EdgeXorBlackBase();
  EXPECT_EQ(At(*m, m->resultPixels, 0, 0, 2), 0xFF);
  m->EdgeXorWhiteBase();
  EXPECT_EQ(At(*m, m->resultPixels, 0, 0, 2), 0x00);
}

TEST(Edges, ThresholdOnTheRedHeavyBrightnessWritesTheDarkerPixel) {
  zvtest::ScopedProgress progress;
  // P (0, 0) against N (1, 1). V = (0.11 B + 0.59 G) + 0.33 R.
  struct Case {
    const char* name;
    int p[3], n[3];  // blue, green, red
    int threshold, shade;
    int expected[3];  // at (0, 0); 77 = not written
  };
  // Case three: P has V = 92.7 and N has V = 22.8, a gap of 69.9 over 20, so N plus shade 5 is
  // written. Case four: P (172.8) is darker than N (262.65), and 10 − 50 clamps to 0.
  const Case cases[] = {
      {"red 3 is 0.99 brighter: below 1", {0, 0, 0}, {0, 0, 3}, 1, 0, {77, 77, 77}},
      {"red 3 and blue 1: 1.1 brighter", {0, 0, 0}, {1, 0, 3}, 1, 0, {0, 0, 0}},
      {"the darker is N when P is brighter", {90, 90, 90}, {10, 20, 30}, 20, 5, {15, 25, 35}},
      {"P is darker; shade clamps", {200, 250, 10}, {255, 255, 255}, 1, -50, {150, 200, 0}},
      {"equal brightness never passes", {9, 9, 9}, {9, 9, 9}, 1, 0, {77, 77, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Prepared(2, 2, [&](int x, int y, int ch) { return x == 1 && y == 1 ? c.n[ch] : c.p[ch]; });
    m->EdgeShaded(c.threshold, c.shade);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(At(*m, m->resultPixels, 0, 0, ch), c.expected[ch]) << ch;
  }
  // The given colour, split as a COLORREF (red lowest), where the test holds.
  auto m = Prepared(3, 2, [](int x, int y, int) { return x == 1 && y == 1 ? 200 : 0; });
  // (1, 1) is 200 in every channel against black, far past threshold 10; red 10 lands in channel 2
  // and blue 30 in channel 0.
  m->EdgeGivenColor(10, RGB(10, 20, 30));
  EXPECT_EQ(At(*m, m->resultPixels, 0, 0, 0), 30);
  EXPECT_EQ(At(*m, m->resultPixels, 0, 0, 1), 20);
  EXPECT_EQ(At(*m, m->resultPixels, 0, 0, 2), 10);
  EXPECT_EQ(At(*m, m->resultPixels, 1, 0, 0), 77);  // (1, 0) against (2, 1): both black
}

TEST(Edges, InColorTurnsNearlyEqualChannelsWhite) {
  zvtest::ScopedProgress progress;
  struct Case {
    int p[3], n[3];
    int threshold;
    bool white;
  };
  // White appears when some channel's XOR is below the threshold (0 < 1, 254 < 255); an XOR equal
  // to it keeps P.
  const Case cases[] = {
      {{5, 6, 7}, {5, 0, 0}, 1, true},          // blue equal bit for bit
      {{5, 6, 7}, {4, 7, 6}, 1, false},         // every channel differs (XOR 1)
      {{0, 255, 0}, {255, 0, 255}, 255, false}, // XOR 255 in all three
      {{0, 255, 1}, {255, 0, 255}, 255, true},  // red XOR 254
  };
  for (const Case& c : cases) {
    auto m = Prepared(2, 2, [&](int x, int y, int ch) { return x == 1 && y == 1 ? c.n[ch] : c.p[ch]; });
    m->EdgeInColor(c.threshold);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(At(*m, m->resultPixels, 0, 0, ch), c.white ? 255 : c.p[ch]);
  }
}

TEST(Edges, OnePixelWideOrHighPictureKeepsItsResult) {
  zvtest::ScopedProgress progress;
  // One column or one row gives no pixel a diagonal neighbour, so the result must not change.
  for (auto [w, h] : {std::pair{1, 5}, std::pair{5, 1}}) {
    auto m = zvtest::RandomPicture(w, h, 3);
    auto before = zvtest::ClonePicture(*m);
    m->EdgeXorBlackBase();
    m->EdgeShaded(1, -50);
    m->EdgeInColor(255);
    EXPECT_TRUE(zvtest::SameResult(*m, *before));
  }
}

}  // namespace

ZV_TINY_CASES(Edges, {
    {"EdgeXorBlackBase", [](CZvImage& m) { m.EdgeXorBlackBase(); }},
    {"EdgeXorWhiteBase", [](CZvImage& m) { m.EdgeXorWhiteBase(); }},
    {"EdgeShaded", [](CZvImage& m) { m.EdgeShaded(1, -50); }},
    {"EdgeGivenColor", [](CZvImage& m) { m.EdgeGivenColor(1, 0xFFFFFF); }},
    {"EdgeInColor", [](CZvImage& m) { m.EdgeInColor(10); }},
});
