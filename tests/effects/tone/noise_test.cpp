#include <gtest/gtest.h>

#include <algorithm>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "platform/crt_rand.h"
#include "support/test_helpers.h"

namespace {

const BYTE* Px(const CZvImage& m, const BYTE* buf, int x, int y) { return buf + y * m.Stride() + 3 * x; }

// Painted pixels (blue 255 on a black source).
std::vector<std::pair<int, int>> Dots(const CZvImage& m) {
  std::vector<std::pair<int, int>> dots;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (Px(m, m.resultPixels, x, y)[0] == 255) dots.push_back({x, y});
  return dots;
}

TEST(Noise, GridDotsLieOnThePitchAndClipAtTheEdges) {
  zvtest::ScopedProgress progress;
  auto m = zvtest::MakeGrey(25, 25, 0);
  m->NoiseDotsGrid(0, 0, 255, 10, 10, 1, 1);
  std::vector<std::pair<int, int>> expected;
  for (int y : {0, 10, 20})
    for (int x : {0, 10, 20}) expected.push_back({x, y});
  EXPECT_EQ(Dots(*m), expected);
  EXPECT_EQ(progress.model.GetProgressPos(), 25 + 30);  // copy rows, then the pitch per dot row

  // Dots larger than the step merge into a solid area, clipped at the top right.
  auto solid = zvtest::MakeGrey(7, 5, 0);
  solid->NoiseDotsGrid(0, 0, 255, 2, 3, 4, 4);
  EXPECT_EQ(Dots(*solid).size(), 35u);
  // The colour arguments are red, green, blue.
  auto c = zvtest::MakeGrey(2, 2, 0);
  c->NoiseDotsGrid(10, 20, 30, 1, 1, 1, 1);
  EXPECT_EQ(Px(*c, c->resultPixels, 1, 1)[0], 30);
  EXPECT_EQ(Px(*c, c->resultPixels, 1, 1)[2], 10);
}

TEST(Noise, RandomDotsFitWhollyInsideAndDrawOncePerPosition) {
  zvtest::ScopedProgress progress;
  // Rarity 1: a dot at every position but the last column and the top row.
  auto m = zvtest::MakeGrey(6, 4, 0);
  m->NoiseDotsRandom(0, 0, 255, 1, 1, 1);
  EXPECT_EQ(Dots(*m).size(), 5u * 3u);
  EXPECT_EQ(Px(*m, m->resultPixels, 5, 0)[0], 0);
  EXPECT_EQ(Px(*m, m->resultPixels, 0, 3)[0], 0);

  // Rarity 7 on a row of positions: the dots follow the seeded draws.
  auto r = zvtest::MakeGrey(40, 2, 0);
  r->NoiseDotsRandom(0, 0, 255, 1, 1, 7);
  crt::srand(0);
  for (int x = 0; x < 39; ++x) EXPECT_EQ(Px(*r, r->resultPixels, x, 0)[0] == 255, crt::rand() % 7 == 0) << x;

  // No room for a dot: only the copy, and no draw.
  auto low = zvtest::MakeGrey(5, 2, 0);
  crt::srand(99);
  low->NoiseDotsRandom(0, 0, 255, 2, 2, 1);
  EXPECT_TRUE(Dots(*low).empty());
  EXPECT_EQ(crt::rand(), 38);  // the first number after the routine's seed 0
}

// ---- median: the plain sort as the oracle --------------------------------

void PlainMedian(CZvImage& m) {
  for (int y = 1; y + 1 < m.height; ++y)
    for (int x = 1; x + 1 < m.width; ++x)
      for (int c = 0; c < 3; ++c) {
        BYTE v[9];
        int k = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) v[k++] = Px(m, m.sourcePixels, x + dx, y + dy)[c];
        std::sort(v, v + 9);
        m.resultPixels[y * m.Stride() + 3 * x + c] = v[4];
      }
}

TEST(Noise, MedianMatchesAFullSort) {
  zvtest::ScopedProgress progress;
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 9}, {9, 2}, {3, 3}, {17, 11}, {64, 48}};
  unsigned seed = 0;
  for (auto [w, h] : sizes)
    for (bool binary : {false, true}) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << (binary ? " binary" : ""));
      auto fast = zvtest::RandomPicture(w, h, ++seed);
      if (binary)  // 0 and 1 only: a network that sorts every 0/1 pattern sorts everything
        for (std::size_t i = 0; i < fast->BufferSize(); ++i) fast->sourcePixels[i] = fast->sourcePixels[i] >> 7;
      auto plain = zvtest::ClonePicture(*fast);
      fast->RemoveNoiseMedian();
      PlainMedian(*plain);
      ASSERT_TRUE(zvtest::SameResult(*fast, *plain));
    }
  // A single white speck vanishes.
  auto speck = zvtest::MakeImage(5, 5, [](int x, int y, int) { return x == 2 && y == 2 ? 255 : 0; });
  speck->CopyResultToSource();
  speck->RemoveNoiseMedian();
  EXPECT_EQ(Px(*speck, speck->resultPixels, 2, 2)[0], 0);
}

// ---- whole-surface noise: the draws in order as the oracle ---------------

void PlainFullNoise(CZvImage& m, int amount, bool colour) {
  crt::srand(0);
  int s = amount;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const BYTE* in = Px(m, m.sourcePixels, x, y);
      BYTE* out = m.resultPixels + y * m.Stride() + 3 * x;
      for (int c = 0; c < 3; ++c) {
        if (colour || c == 0)
          if (crt::rand() % amount % 2 != 0) s = -s;
        out[c] = BYTE(std::clamp(in[c] + s, 0, 255));
      }
    }
}

TEST(Noise, FullSurfaceNoiseFollowsTheDrawsInOrder) {
  zvtest::ScopedProgress progress;
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 13}, {13, 1}, {31, 17}, {200, 150}};
  unsigned seed = 0;
  for (bool colour : {true, false})
    for (int amount : {1, 2, 7, 50, 255})
      for (auto [w, h] : sizes) {
        SCOPED_TRACE(::testing::Message() << (colour ? "colour " : "grey ") << amount << " " << w << "x" << h);
        auto fast = zvtest::RandomPicture(w, h, ++seed);
        auto plain = zvtest::ClonePicture(*fast);
        colour ? fast->NoiseFullColor(amount) : fast->NoiseFullGray(amount);
        const int after = crt::rand();
        PlainFullNoise(*plain, amount, colour);
        ASSERT_TRUE(zvtest::SameResult(*fast, *plain));
        EXPECT_EQ(after, crt::rand());  // the generator is left where the draws leave it
      }
}

TEST(Noise, FullSurfaceFacts) {
  zvtest::ScopedProgress progress;
  // Amount 1: every draw is even, every channel rises by exactly 1.
  auto m = zvtest::MakeImage(3, 2, [](int x, int, int c) { return x == 2 ? 255 : 10 * x + c; });
  m->CopyResultToSource();
  m->NoiseFullColor(1);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Px(*m, m->resultPixels, x, y)[c], x == 2 ? 255 : 10 * x + c + 1);
  // Grey stays grey in grey noise only.
  auto g = zvtest::MakeGrey(20, 20, 128);
  g->NoiseFullGray(50);
  auto c = zvtest::MakeGrey(20, 20, 128);
  c->NoiseFullColor(50);
  bool greyKept = true, colourKept = true;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const BYTE* pg = Px(*g, g->resultPixels, x, y);
      const BYTE* pc = Px(*c, c->resultPixels, x, y);
      greyKept = greyKept && pg[0] == pg[1] && pg[1] == pg[2];
      colourKept = colourKept && pc[0] == pc[1] && pc[1] == pc[2];
    }
  EXPECT_TRUE(greyKept);
  EXPECT_FALSE(colourKept);
}

}  // namespace

ZV_TINY_CASES(Noise, {
    {"NoiseDotsGrid", [](CZvImage& m) { m.NoiseDotsGrid(255, 255, 255, 10, 10, 1, 1); }},
    {"NoiseDotsGrid large dots", [](CZvImage& m) { m.NoiseDotsGrid(255, 0, 0, 1, 2, 10, 10); }},
    {"NoiseDotsRandom", [](CZvImage& m) { m.NoiseDotsRandom(255, 255, 255, 1, 1, 10); }},
    {"NoiseDotsRandom large dots", [](CZvImage& m) { m.NoiseDotsRandom(255, 255, 255, 2, 1, 1); }},
    {"RemoveNoiseMedian", [](CZvImage& m) { m.RemoveNoiseMedian(); }},
    {"NoiseFullColor", [](CZvImage& m) { m.NoiseFullColor(50); }},
    {"NoiseFullGray", [](CZvImage& m) { m.NoiseFullGray(50); }},
});
