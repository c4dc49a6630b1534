// The chooser's faster ways against their plain forms: the distances in
// passes against the one-loop form (distances bit for bit and the generator
// where it stops), the remainder by multiplication against %, and the
// threshold search against the search as written, round after round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "mosaic/chooser_draws.h"
#include "platform/crt_rand.h"

namespace {

TEST(ChooserDraws, DistancesInPassesAreTheOneLoopDistances) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(0.0, 255.0);
  struct Case {
    int dd, scatter, w1, w2, w3;
  };
  const Case cases[] = {{1, 1, 50, 50, 50},  {4, 7, 50, 30, 20}, {9, 99, 1, 0, 0},
                        {9, 0, 100, 3, 77},  {25, 40, 0, 0, 9},  {9, 64, 13, 29, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d² " << c.dd << " S " << c.scatter);
    const int tiles = 300;
    std::vector<double> fa, fb, fc;
    for (int i = 0; i < tiles * c.dd; ++i) {
      fa.push_back(value(random));
      fb.push_back(value(random) - 180.0);  // hue-like values below 0 too
      fc.push_back(value(random));
    }
    zv::CellBlocks cell;
    for (int k = 0; k < c.dd; ++k) {
      cell.a.push_back(value(random));
      cell.b.push_back(value(random));
      cell.c.push_back(value(random));
    }
    auto takesPart = [](int t) { return t % 7 != 3 && t != 0; };
    crt::Generator plainDraw(4242), passDraw(4242);
    std::vector<double> plain, passes{1.0, 2.0};
    zv::ComputeDistances(cell, fa, fb, fc, c.dd, c.scatter, c.w1, c.w2, c.w3, takesPart, plainDraw, plain);
    zv::ComputeDistancesInPasses(cell, fa, fb, fc, c.dd, c.scatter, c.w1, c.w2, c.w3, takesPart, passDraw, passes);
    ASSERT_EQ(passes.size(), plain.size());
    EXPECT_EQ(std::memcmp(passes.data(), plain.data(), plain.size() * sizeof(double)), 0);
    EXPECT_EQ(passDraw.State(), plainDraw.State());
    EXPECT_EQ(passes[0], zv::kOutDistance);
  }
}

TEST(ChooserDraws, RemainderByMultiplicationIsTheRemainder) {
  for (unsigned int s : {1u, 2u, 3u, 7u, 99u, 100u, 101u, 255u, 32767u, 32768u, 100000u})
    for (unsigned int r = 0; r <= 32767u; ++r) ASSERT_EQ(zv::Remainder(s)(r), r % s) << r << " % " << s;
}

// The search as written: every round counts and sums the distances below T
// over the whole list.
double PlainThreshold(const std::vector<double>& distances, int wanted) {
  double T = 255.0, C = 255.0, s = 0.0;
  int p = 0;
  for (int round = 0; round < 1000; ++round) {
    int n = 0;
    for (double distance : distances)
      if (distance < T) {
        ++n;
        s += distance;
      }
    if (n == 0) break;
    s = s / n;
    if (n <= wanted || n == p) break;
    p = n;
    C = T;
    T = s;
  }
  return C;
}

TEST(ChooserDraws, ThresholdIsTheSearchAsWritten) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> value(0.0, 300.0);
  for (int list = 0; list < 200; ++list) {
    std::vector<double> distances;
    const int size = 1 + int(random() % 400);
    for (int i = 0; i < size; ++i) {
      double d = value(random);
      if (list % 5 == 1) d = std::floor(d / 40.0) * 40.0;  // many equal distances
      if (list % 7 == 2 && i % 50 == 0) d = std::numeric_limits<double>::quiet_NaN();
      if (list % 11 == 3 && i == 0) d = -12.5;
      distances.push_back(d);
    }
    for (int wanted : {1, 3, 10, 60}) {
      const double expected = PlainThreshold(distances, wanted);
      EXPECT_EQ(zv::CandidateThreshold(distances, wanted), expected) << "list " << list << " wanted " << wanted;
    }
  }
}

}  // namespace
