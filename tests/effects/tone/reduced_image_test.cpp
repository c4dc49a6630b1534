#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "effects/core/effect_fixture.h"
#include "effects/core/reduction.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"
#include "support/fault_helpers.h"

namespace {

using zv::fx::Reduced;

// Blue holds the column, green the row, red 100: block means show where
// each block lies.
std::unique_ptr<CZvImage> Positions(int w, int h) {
  auto m = zvtest::MakeImage(w, h, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 100); });
  m->CopyResultToSource();
  return m;
}

Reduced ReduceSource(const CZvImage& m, int n) {
  zvtest::ScopedProgress progress;
  return zv::fx::Reduce(zv::fx::SourceView(m), zv::fx::UsableDivisor(m.width, m.height, n));
}

const BYTE* Px(const CZvImage& m, int x, int y) { return m.resultPixels + y * m.Stride() + 3 * x; }

TEST(Reduction, BlocksStartWhereTheScaleTruncates) {
  // W = 100, n = 10: blocks 9 wide from columns 0, 9, 19, .., 89; mean column = start + 4.
  auto m = Positions(100, 20);
  const Reduced r = ReduceSource(*m, 10);
  ASSERT_EQ(r.width, 10);
  ASSERT_EQ(r.height, 2);
  const int starts[10] = {0, 9, 19, 29, 39, 49, 59, 69, 79, 89};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(r.At(c, 0)[0], starts[c] + 4) << c;

  // W = 101, n = 7: 7 / 0.14 is 49.99999999999999, so column 7 starts at 49
  // (blocks 7 wide: mean 52), not 50.
  auto odd = Positions(101, 7);
  const Reduced r7 = ReduceSource(*odd, 7);
  ASSERT_EQ(r7.width, 14);
  EXPECT_EQ(r7.At(7, 0)[0], 52);
  EXPECT_EQ(r7.At(0, 0)[1], 2);  // rows 0 .. 5 (H − 1 = 6, h = 1: one block of 6 rows)
}

TEST(Reduction, TooLargeDivisorsAndOnePixelSidesAreUsable) {
  EXPECT_EQ(zv::fx::UsableDivisor(5, 3, 10), 3);
  EXPECT_EQ(zv::fx::UsableDivisor(100, 80, 10), 10);
  EXPECT_EQ(zv::fx::UsableDivisor(5, 3, 0), 0);
  EXPECT_EQ(zv::fx::UsableDivisor(0, 3, 2), 0);
  // A single pixel reduces to itself: W − 1 = H − 1 = 0 are taken as 1.
  auto m = zvtest::MakeSolid(1, 1, 9, 8, 7);
  m->CopyResultToSource();
  const Reduced r = ReduceSource(*m, 30);
  ASSERT_EQ(r.width, 1);
  ASSERT_EQ(r.height, 1);
  EXPECT_EQ(r.At(0, 0)[2], 9);
  // A single column 30 rows high: n = 1, one column of blocks 1 wide.
  auto col = Positions(1, 30);
  const Reduced c = ReduceSource(*col, 2);
  EXPECT_EQ(c.width, 1);
  EXPECT_EQ(c.height, 30);
}

TEST(ReducedImage, TranslucentAndKaleidoscopePlaceTheReducedCopy) {
  zvtest::ScopedProgress progress;
  auto m = Positions(40, 30);
  const Reduced r = ReduceSource(*m, 10);  // 4 × 3
  auto t = zvtest::ClonePicture(*m);
  t->ReducedImageTranslucent(10);
  EXPECT_EQ(0, std::memcmp(Px(*t, 0, 0), m->sourcePixels, 3));  // bottom-left keeps the source
  EXPECT_EQ(0, std::memcmp(Px(*t, 1, 0), r.At(1, 0), 3));
  EXPECT_EQ(0, std::memcmp(Px(*t, 6, 3), r.At(2, 0), 3));      // (6 + 3) odd: R[3 mod 3][6 mod 4]
  EXPECT_EQ(progress.model.GetProgressPos(), 3 + 30);

  auto k = zvtest::ClonePicture(*m);
  k->ReducedImageKaleidoscope(10);
  EXPECT_EQ(0, std::memcmp(Px(*k, 0, 0), r.At(3, 2), 3));  // R turned a half turn
  EXPECT_EQ(0, std::memcmp(Px(*k, 4, 0), r.At(0, 2), 3));  // the next tile mirrored left-right
  EXPECT_EQ(0, std::memcmp(Px(*k, 0, 3), r.At(3, 0), 3));  // the tile above mirrored top-bottom
}

TEST(ReducedImage, RowsMatchThePlainPixelRules) {
  // Translucent and kaleidoscope against their per-pixel rules, the woven
  // tile's repetition, over reduced widths of 1, 2 and more.
  zvtest::ScopedProgress progress;
  const std::pair<int, int> sizes[] = {{5, 4}, {3, 2}, {17, 6}, {41, 23}, {8, 30}};
  unsigned seed = 0;
  for (auto [w, h] : sizes)
    for (int n : {2, 3, 4, 7, 30}) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " n " << n);
      auto m = zvtest::RandomPicture(w, h, ++seed);
      const Reduced r = ReduceSource(*m, n);
      auto t = zvtest::ClonePicture(*m);
      t->ReducedImageTranslucent(n);
      auto k = zvtest::ClonePicture(*m);
      k->ReducedImageKaleidoscope(n);
      auto v = zvtest::ClonePicture(*m);
      v->ReducedImageWoven(n);
      const int side = r.width + r.height;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const BYTE* own = m->sourcePixels + y * m->Stride() + 3 * x;
          ASSERT_EQ(0, std::memcmp(Px(*t, x, y), (x + y) % 2 ? r.At(x % r.width, y % r.height) : own, 3));
          int u = x % r.width, vv = y % r.height;
          if (x / r.width % 2 == 0) u = r.width - 1 - u;
          if (y / r.height % 2 == 0) vv = r.height - 1 - vv;
          ASSERT_EQ(0, std::memcmp(Px(*k, x, y), r.At(u, vv), 3)) << x << "," << y;
          if (x >= side) {
            ASSERT_EQ(0, std::memcmp(Px(*v, x, y), Px(*v, x - side, y), 3));
          }
          if (y >= side) {
            ASSERT_EQ(0, std::memcmp(Px(*v, x, y), Px(*v, x, y - side), 3));
          }
        }
    }
}

// Black pixels of one tile of the woven picture (source has no black).
int BlackInTile(const CZvImage& m, int side) {
  int black = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) black += Px(m, x, y)[0] == 0 && Px(m, x, y)[1] == 0 && Px(m, x, y)[2] == 0;
  return black;
}

TEST(ReducedImage, WovenPinwheelLeavesItsGapsBlack) {
  zvtest::ScopedProgress progress;
  auto lit = [](int w, int h) {
    auto m = zvtest::MakeImage(w, h, [](int x, int y, int c) { return 1 + (x * 7 + y * 3 + c) % 200; });
    m->CopyResultToSource();
    return m;
  };
  struct Case {
    int w, h, n, side, black;
  };
  // 20 × 15, n 3: R 6 × 5 transposed to w′ 5, h′ 6: side 11, one black cell.
  // 24 × 60 and 60 × 24, n 4: w′ 6, h′ 15, J 4: side 21, 9 × 9 black cells
  // in four blocks. A square reduction leaves no gap.
  const Case cases[] = {{20, 15, 3, 11, 1}, {24, 60, 4, 21, 81}, {60, 24, 4, 21, 81}, {30, 30, 3, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto m = lit(c.w, c.h);
    m->ReducedImageWoven(c.n);
    EXPECT_EQ(BlackInTile(*m, c.side), c.black);
    // The tile repeats.
    EXPECT_EQ(0, std::memcmp(Px(*m, 0, 0), Px(*m, c.side, 0), 3));
  }
  // Upright copy at column J of the bottom row, transposed copy at row h′.
  auto m = lit(24, 60);
  const Reduced r = ReduceSource(*m, 4);  // 6 × 15, no transposition
  m->ReducedImageWoven(4);
  EXPECT_EQ(0, std::memcmp(Px(*m, 4, 0), r.At(0, 0), 3));
  EXPECT_EQ(0, std::memcmp(Px(*m, 0, 15), r.At(0, 0), 3));
  EXPECT_EQ(0, std::memcmp(Px(*m, 15, 10), r.At(5, 14), 3));  // half turn: T[w′ + J][h′] = R[h′ − 1][w′ − 1]
}

// The woven routine as it first was, over the whole square tile of side
// w′ + h′ (pixel (x, y) = T[y mod S][x mod S]): the oracle of the routine,
// which builds only the part of the tile that the picture shows.
void WholeTileWoven(CZvImage& m, int n) {
  n = zv::fx::UsableDivisor(m.width, m.height, n);
  if (!m.sourcePixels || n == 0) return;
  const Reduced reduced = ReduceSource(m, n);
  int w = reduced.width, h = reduced.height;
  std::vector<BYTE> r(reduced.pixels.get(), reduced.pixels.get() + 3 * std::size_t(w) * h);
  if (h < w) {  // transposed so that w′ ≤ h′
    std::swap(w, h);
    for (int i = 0; i < h; ++i)
      for (int k = 0; k < w; ++k) std::memcpy(&r[3 * (std::size_t(i) * w + k)], reduced.At(i, k), 3);
  }
  const auto at = [&](int k, int row) { return &r[3 * (std::size_t(row) * w + k)]; };
  const int side = w + h, j = (h - w) / 2;
  std::vector<BYTE> t(3 * std::size_t(side) * side, 0);
  const auto put = [&](int row, int col, const BYTE* p) { std::memcpy(&t[3 * (std::size_t(row) * side + col)], p, 3); };
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) put(i, j + k, at(k, i));
  for (int i = 0; i < w; ++i)
    for (int k = 0; k < h; ++k) put(j + i, (j + w + k) % side, at(w - 1 - i, h - 1 - k));
  for (int i = 0; i < w; ++i)
    for (int k = 0; k < h; ++k) put(h + i, k, at(i, k));
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) put((w + j + i) % side, h + k, at(w - 1 - k, h - 1 - i));
  CZvImage::FreeBuffer(m.resultPixels);
  m.resultPixels = m.AllocBuffer();
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      std::memcpy(m.resultPixels + std::size_t(y) * m.Stride() + 3 * x, &t[3 * (std::size_t(y % side) * side + x % side)], 3);
}

TEST(ReducedImage, WovenGivesTheWholeTilesBytesOnSmallAndThinPictures) {
  // Square, wide, tall and one or a few pixels thin (n limited to the
  // thinner side, down to 1), with tiles narrower and wider than the picture.
  zvtest::ScopedProgress progress;
  const std::pair<int, int> sizes[] = {{1, 1},  {2, 3},   {3, 2},  {7, 1},   {1, 7},   {20, 15}, {30, 12},
                                       {12, 30}, {31, 31}, {41, 23}, {300, 1}, {1, 300}, {301, 3}, {3, 301},
                                       {97, 2},  {2, 97},  {250, 7}, {7, 250}};
  unsigned seed = 40;
  for (auto [w, h] : sizes)
    for (int n : {1, 2, 3, 4, 7, 10, 30}) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " n " << n);
      auto made = zvtest::RandomPicture(w, h, ++seed);
      auto oracle = zvtest::ClonePicture(*made);
      made->ReducedImageWoven(n);
      WholeTileWoven(*oracle, n);
      ASSERT_TRUE(zvtest::SameResult(*made, *oracle));
    }
}

// Pictures 65535 pixels long and 1 or 3 high, n limited to 1 and 3: the
// whole tiles would be 65536² and 21846² pixels (13 GB and 1.4 GB). Woven
// in a child process that may take 1 GiB more address space than it holds.
TEST(ReducedImage, WovenOnALongThinPictureTakesMemoryOfThePicturesSize) {
  if (zvtest::kSanitizerAddressSpace) GTEST_SKIP() << "the sanitizers reserve address space of their own";
  zvtest::ScopedProgress progress;
  const auto lit = [](int w, int h) {
    auto m = zvtest::MakeImage(w, h, [](int x, int y, int c) { return 1 + (x * 7 + y * 3 + c * 5) % 250; });
    m->CopyResultToSource();
    return m;
  };
  auto one = lit(65535, 1), three = lit(65535, 3);
  // Three rows: R is 21845 × 1, transposed to w′ 1, h′ 21845; J 10922, side
  // 21846. Tile rows 0 .. 2 hold the upright copy at column J (R row t) and
  // the half-turned one at column h′ (R row 10921 − t); the rest is black.
  const Reduced r = ReduceSource(*three, 10);
  ASSERT_EQ(r.width, 21845);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlim_t room = zvtest::AddressSpaceInUse() + (rlim_t(1) << 30);
    const rlimit limit{room, room};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    try {
      one->ReducedImageWoven(10);
      three->ReducedImageWoven(10);
    } catch (const std::bad_alloc&) {
      _exit(1);
    }
    // One row: n = 1 gives blocks 0 columns wide, each counted as one black pixel.
    for (int x = 0; x < 65535; ++x)
      if (Px(*one, x, 0)[0] || Px(*one, x, 0)[1] || Px(*one, x, 0)[2]) _exit(2);
    const BYTE black[3] = {0, 0, 0};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 65535; ++x) {
        const int u = x % 21846;
        const BYTE* want = u == 10922 ? r.At(y, 0) : u == 21845 ? r.At(10921 - y, 0) : black;
        if (std::memcmp(Px(*three, x, y), want, 3) != 0) _exit(4);
      }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no memory, 2: one row not black, 3: no limit, 4: three rows differ";
}

TEST(ReducedImage, DivisorBeyondThePictureIsLimitedAndUnusableOnesLeaveItAlone) {
  zvtest::ScopedProgress progress;
  using Run = std::function<void(CZvImage&, int)>;
  const Run runs[] = {[](CZvImage& m, int n) { m.ReducedImageTranslucent(n); },
                      [](CZvImage& m, int n) { m.ReducedImageKaleidoscope(n); },
                      [](CZvImage& m, int n) { m.ReducedImageWoven(n); }};
  for (const Run& run : runs) {
    auto big = zvtest::RandomPicture(5, 3, 1);
    auto limited = zvtest::ClonePicture(*big);
    run(*big, 30);
    run(*limited, 3);
    EXPECT_TRUE(zvtest::SameResult(*big, *limited));

    auto zero = zvtest::RandomPicture(4, 4, 2);
    auto before = zvtest::ClonePicture(*zero);
    run(*zero, 0);
    EXPECT_TRUE(zvtest::SameResult(*zero, *before));
  }
}

}  // namespace

ZV_TINY_CASES(ReducedImage, {
    {"ReducedImageTranslucent", [](CZvImage& m) { m.ReducedImageTranslucent(10); }},
    {"ReducedImageKaleidoscope", [](CZvImage& m) { m.ReducedImageKaleidoscope(2); }},
    {"ReducedImageWoven", [](CZvImage& m) { m.ReducedImageWoven(30); }},
});
