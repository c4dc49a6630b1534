// Printed-matter effects: the dither and diffusion facts, the diffusion
// against a plain pixel-by-pixel reading of the buffers, and the borders of
// small pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "effects/core/effect_fixture.h"
#include "effects/core/error_diffusion.h"
#include "effects/core/luma.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

using zv::fx::OrderedDitherMatrix;

// y is widened to size_t before the multiply, so row offsets are not computed in int.
BYTE* Px(const CZvImage& m, BYTE* buf, int x, int y) { return buf + std::size_t(y) * m.Stride() + 3 * x; }

// The diffusion as written: every neighbour's error read from the buffers as
// they stand, on each pixel. channel −1: the luma form with the given outputs.
void PlainDiffusion(CZvImage& m, int channel, const BYTE outputs[3][3], bool three) {
  const int w = m.width, h = m.height;
  // Only rows and columns 2 .. n − 3 are diffused; CopyDiffusionBorders fills the two-pixel frame
  // afterwards.
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      double sum = 0.0;
      int isum = 0;
      // Each tap's error is source minus result at that neighbour, read as the buffers stand. It
      // is the level already chosen for visited pixels and the picture's own starting result for
      // the rest.
      for (const auto& t : zv::fx::kDiffusionTaps) {
        const BYTE* s = Px(m, m.sourcePixels, x + t.dx, y + t.dy);
        const BYTE* r = Px(m, m.resultPixels, x + t.dx, y + t.dy);
        // The luma is summed in this exact order, green then red then blue. Floating-point
        // addition is order-sensitive, and the check demands identical bytes.
        if (channel < 0)
          sum += t.weight * (((0.59 * s[1] + 0.30 * s[2]) + 0.11 * s[0]) - ((0.59 * r[1] + 0.30 * r[2]) + 0.11 * r[0]));
        else
          isum += t.weight * (s[channel] - r[channel]);
      }
      const BYTE* s = Px(m, m.sourcePixels, x, y);
      BYTE* r = Px(m, m.resultPixels, x, y);
      // The weighted error sum is scaled by the same double constant in both forms, added to the
      // pixel's luma or to the single channel.
      const double v = channel < 0 ? ((0.11 * s[0] + 0.59 * s[1]) + 0.30 * s[2]) + sum * 0.020833333333333332
                                   : s[channel] + isum * 0.020833333333333332;
      // The conversion truncates toward zero: 127.9 gives 127, and −0.5 gives 0.
      const int t = int(v);
      // Two levels split at 128. Three levels give 0 up to 85, 2 from 171 and 1 between, so 86
      // gives the middle level, as the ThreeLevelOutputs case for grey 86 shows.
      const int level = three ? (t >= 171 ? 2 : (t <= 85 ? 0 : 1)) : (t < 128 ? 0 : 2);
      // The luma form copies the whole chosen output triple. The channel form writes 0, 128 or 255
      // into one channel only.
      if (channel < 0)
        std::memcpy(r, outputs[level], 3);
      else
        r[channel] = BYTE(level == 0 ? 0 : level == 1 ? 128 : 255);
    }
  zv::fx::CopyDiffusionBorders({m.resultPixels, w, h, m.Stride()}, channel);
}

TEST(PrintEffects, OrderedDitherFacts) {
  zvtest::ScopedProgress progress;
  auto grey = zvtest::MakeGrey(8, 8, 128);
  grey->OrderedDitherMono(OrderedDitherMatrix, 4);
  int white = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool isWhite = Px(*grey, grey->resultPixels, x, y)[0] == 255;
      white += isWhite;
      EXPECT_EQ(isWhite, OrderedDitherMatrix[(y % 4) * 4 + x % 4] < 128);
    }
  // 32 of the 64 pixels are white, since half of the 4 × 4 matrix entries lie below 128.
  EXPECT_EQ(white, 32);

  auto red = zvtest::MakeSolid(5, 5, 255, 0, 0);
  red->CopyResultToSource();
  red->OrderedDitherColor(OrderedDitherMatrix, 4);
  for (int x = 0; x < 5; ++x) {
    const BYTE* p = Px(*red, red->resultPixels, x, 3);
    EXPECT_EQ(p[2], 255);
    // Pure red stays pure red: red 255 beats every threshold, and 0 beats none.
    EXPECT_EQ(p[1] + p[0], 0);
  }

  // A 3 × 3 matrix repeats every three rows and columns; the ink on white
  // and the (dark, light) order of the two-colour form.
  const int m3[9] = {0, 200, 100, 50, 250, 150, 25, 225, 125};
  auto three = zvtest::MakeGrey(7, 7, 120);
  // Green (byte 1) appears where 120 is above the entry and red (byte 2) elsewhere. The first
  // colour is therefore the dark one, and the COLORREFs hold red in their low byte.
  three->OrderedDitherTwoColor(m3, 3, 0x0000FF, 0x00FF00);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const BYTE* p = Px(*three, three->resultPixels, x, y);
      const bool light = 120 > m3[(y % 3) * 3 + x % 3];
      EXPECT_EQ(p[1], light ? 255 : 0);
      EXPECT_EQ(p[2], light ? 0 : 255);
    }
  auto ink = zvtest::MakeGrey(4, 4, 0);
  ink->OrderedDitherOneColor(OrderedDitherMatrix, 4, 0x123456);
  // On grey 0 every pixel takes the ink: 0x123456 puts 0x12 in blue (byte 0) and 0x56 in red (byte
  // 2).
  EXPECT_EQ(ink->resultPixels[0], 0x12);
  EXPECT_EQ(ink->resultPixels[2], 0x56);
}

TEST(PrintEffects, MonoDiffusionOfGreyIsACheckerboard) {
  zvtest::ScopedProgress progress;
  progress.model.SetProgressRange(0, 100);
  // Grey 128 and 127 give the two opposite checkerboards.
  for (int grey : {128, 127}) {
    auto m = zvtest::MakeGrey(12, 12, grey);
    m->ErrorDiffusionMono();
    for (int y = 2; y < 10; ++y)
      for (int x = 2; x < 10; ++x) {
        // For grey 128 the pixels with an even x + y are white; for grey 127 they are black.
        const bool white = (x + y) % 2 == 0 ? grey == 128 : grey != 128;
        ASSERT_EQ(Px(*m, m->resultPixels, x, y)[1], white ? 255 : 0) << grey << " at " << x << "," << y;
      }
    // The border repeats the pixels two steps inward.
    EXPECT_EQ(Px(*m, m->resultPixels, 0, 0)[0], Px(*m, m->resultPixels, 2, 2)[0]);
    // Pixel (11, 10) on the frame repeats (9, 8), two steps in on each axis.
    EXPECT_EQ(Px(*m, m->resultPixels, 11, 10)[0], Px(*m, m->resultPixels, 9, 8)[0]);
  }
  EXPECT_EQ(progress.model.GetProgressPos(), 16);  // rows 2 .. 9, twice
  auto colour = zvtest::MakeGrey(12, 12, 128);
  colour->ErrorDiffusionColor();
  // The colour run adds 24 to the 16 already counted: three channel passes of eight rows each.
  EXPECT_EQ(progress.model.GetProgressPos(), 40);  // three passes of eight rows
}

TEST(PrintEffects, ThreeLevelOutputs) {
  zvtest::ScopedProgress progress;
  struct Case {
    int grey;
    std::function<void(CZvImage&)> run;
    // The expected bytes are read at (2, 2), the first pixel the diffusion writes.
    int blue, green, red;  // at the first processed pixel
  };
  const Case cases[] = {
      {85, [](CZvImage& m) { m.ErrorDiffusion3LevelMono(); }, 0, 0, 0},
      {86, [](CZvImage& m) { m.ErrorDiffusion3LevelMono(); }, 128, 128, 128},
      {0, [](CZvImage& m) { m.ErrorDiffusion3LevelOneColor(0x000080); }, 0, 0, 128},
      {120, [](CZvImage& m) { m.ErrorDiffusion3LevelOneColor(0x000080); }, 127, 127, 191},
      {120, [](CZvImage& m) { m.ErrorDiffusion3LevelTwoColor(0x0000FF, 0xFF0000); }, 127, 0, 127},
      {200, [](CZvImage& m) { m.ErrorDiffusionTwoColor(0x0000FF, 0xFF0000); }, 255, 0, 0},
      {200, [](CZvImage& m) { m.ErrorDiffusionOneColor(0x0000FF); }, 255, 255, 255},
      {100, [](CZvImage& m) { m.ErrorDiffusion3LevelColor(); }, 128, 128, 128},
  };
  for (const Case& c : cases) {
    // On 6 × 6 only the four pixels from (2, 2) to (3, 3) are diffused; the rest comes from the
    // borders.
    auto m = zvtest::MakeGrey(6, 6, c.grey);
    c.run(*m);
    const BYTE* p = Px(*m, m->resultPixels, 2, 2);
    EXPECT_EQ(p[0], c.blue) << c.grey;
    EXPECT_EQ(p[1], c.green) << c.grey;
    EXPECT_EQ(p[2], c.red) << c.grey;
  }
}

TEST(PrintEffects, DiffusionMatchesThePlainReading) {
  zvtest::ScopedProgress progress;
  const BYTE mono[3][3] = {{0, 0, 0}, {128, 128, 128}, {255, 255, 255}};
  const BYTE two[3][3] = {{0x10, 0x20, 0x30}, {0x48, 0x70, 0x97}, {0x80, 0xC0, 0xFF}};  // dark 0x102030, light 0x80C0FF
  struct Run {
    const char* name;
    std::function<void(CZvImage&)> run;
    std::function<void(CZvImage&)> plain;
  };
  const Run runs[] = {
      {"mono", [](CZvImage& m) { m.ErrorDiffusionMono(); }, [&](CZvImage& m) { PlainDiffusion(m, -1, mono, false); }},
      {"mono 3", [](CZvImage& m) { m.ErrorDiffusion3LevelMono(); },
       [&](CZvImage& m) { PlainDiffusion(m, -1, mono, true); }},
      {"two 3", [](CZvImage& m) { m.ErrorDiffusion3LevelTwoColor(0x102030, 0x80C0FF); },
       [&](CZvImage& m) { PlainDiffusion(m, -1, two, true); }},
      {"colour", [](CZvImage& m) { m.ErrorDiffusionColor(); },
       [&](CZvImage& m) {
         // The colour form is three separate channel passes in order 0, 1, 2, each reading the
         // result left by the last.
         for (int c = 0; c < 3; ++c) PlainDiffusion(m, c, mono, false);
       }},
      {"colour 3", [](CZvImage& m) { m.ErrorDiffusion3LevelColor(); },
       [&](CZvImage& m) {
         for (int c = 0; c < 3; ++c) PlainDiffusion(m, c, mono, true);
       }},
  };
  // 5 × 5 diffuses a single pixel; the other sizes mix odd and even sides.
  const int sizes[][2] = {{5, 5}, {6, 9}, {17, 8}, {40, 23}};
  for (const Run& r : runs)
    for (const auto& s : sizes)
      for (unsigned seed : {1u, 2u}) {
        // The result starts different from the source: unvisited neighbours
        // give errors of their own.
        auto fast = zvtest::RandomPicture(s[0], s[1], seed);
        auto plain = zvtest::ClonePicture(*fast);
        r.run(*fast);
        r.plain(*plain);
        EXPECT_TRUE(zvtest::SameResult(*fast, *plain)) << r.name << " " << s[0] << "x" << s[1];
      }
}

TEST(PrintEffects, ChannelLevelBoundsAgreeWithTheArithmetic) {
  for (bool three : {false, true}) {
    // ChannelLevels must choose the same level as the arithmetic for every value 0 .. 255 and
    // every error sum within ±48 × 255.
    const zv::fx::ChannelLevels levels(three);
    for (int v = 0; v < 256; ++v)
      for (int sum = -48 * 255; sum <= 48 * 255; ++sum)
        ASSERT_EQ(levels.Level(v, sum), zv::fx::DiffusionLevel(int(v + sum * 0.020833333333333332), three))
            << v << " + " << sum << (three ? " (three levels)" : "");
  }
}

TEST(PrintEffects, SmallPicturesCopyBordersFromInside) {
  zvtest::ScopedProgress progress;
  // Three rows: nothing is diffused, and every row repeats row 2, then the
  // columns repeat columns 2 and 3 (a 3-pixel-wide picture: column 2).
  auto m = zvtest::MakeImage(3, 3, [](int x, int y, int) { return 10 * y + x; });
  m->CopyResultToSource();
  // With three rows nothing lies inside the two-pixel frame, so the result is made by the border
  // copy alone.
  m->ErrorDiffusionMono();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Px(*m, m->resultPixels, x, y)[0], 22) << x << "," << y;

  auto c = zvtest::MakeImage(2, 1, [](int x, int, int ch) { return 50 * x + ch; });
  c->CopyResultToSource();
  // On a 2 × 1 picture both pixels take column 1, the last one, so they hold 50 + ch.
  c->ErrorDiffusionColor();
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(c->resultPixels[ch], 50 + ch);
    EXPECT_EQ(c->resultPixels[3 + ch], 50 + ch);
  }
}

// The tiny cases run every dither and diffusion routine on the fixture's small pictures.
ZV_TINY_CASES(PrintEffects, {
    {"OrderedDitherMono", [](CZvImage& m) { m.OrderedDitherMono(OrderedDitherMatrix, 4); }},
    {"OrderedDitherColor", [](CZvImage& m) { m.OrderedDitherColor(OrderedDitherMatrix, 4); }},
    {"OrderedDitherOneColor", [](CZvImage& m) { m.OrderedDitherOneColor(OrderedDitherMatrix, 4, 0x2040A0); }},
    {"OrderedDitherTwoColor", [](CZvImage& m) { m.OrderedDitherTwoColor(OrderedDitherMatrix, 4, 0x202020, 0xE0F0FF); }},
    {"ErrorDiffusionMono", [](CZvImage& m) { m.ErrorDiffusionMono(); }},
    {"ErrorDiffusion3LevelMono", [](CZvImage& m) { m.ErrorDiffusion3LevelMono(); }},
    {"ErrorDiffusionColor", [](CZvImage& m) { m.ErrorDiffusionColor(); }},
    {"ErrorDiffusion3LevelColor", [](CZvImage& m) { m.ErrorDiffusion3LevelColor(); }},
    {"ErrorDiffusionOneColor", [](CZvImage& m) { m.ErrorDiffusionOneColor(0x0000FF); }},
    {"ErrorDiffusion3LevelOneColor", [](CZvImage& m) { m.ErrorDiffusion3LevelOneColor(0x000080); }},
    {"ErrorDiffusionTwoColor", [](CZvImage& m) { m.ErrorDiffusionTwoColor(0x102030, 0x80C0FF); }},
    {"ErrorDiffusion3LevelTwoColor", [](CZvImage& m) { m.ErrorDiffusion3LevelTwoColor(0x102030, 0x80C0FF); }},
});

}  // namespace
