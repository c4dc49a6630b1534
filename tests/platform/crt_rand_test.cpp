#include "platform/crt_rand.h"

#include <gtest/gtest.h>

TEST(CrtRand, SeedZeroGivesTheRuntimeSequence) {
  crt::srand(0);
  const int expected[] = {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285};
  for (int value : expected) EXPECT_EQ(crt::rand(), value);
}

TEST(CrtRand, ReseedingRepeatsTheSequenceAndStaysInRange) {
  crt::srand(12345);
  int first[100];
  for (int& v : first) {
    v = crt::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, crt::kRandMax);
  }
  crt::srand(12345);
  for (int v : first) EXPECT_EQ(crt::rand(), v);
}

TEST(CrtRand, DiscardMovesOnAsThatManyDraws) {
  // n, and the draws that take a generator to the same place (2^32 draws
  // bring it back to where it started).
  const struct {
    unsigned long long n, steps;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 7}, {1000, 1000}, {24000000, 24000000}, {(1ull << 32) + 5, 5}};
  for (const auto& c : cases) {
    crt::Generator stepped(77), jumped(77);
    for (unsigned long long i = 0; i < c.steps; ++i) stepped();
    jumped.Discard(c.n);
    EXPECT_EQ(jumped(), stepped()) << c.n;
  }
  crt::srand(3);
  crt::rand();
  const crt::Generator shared = crt::SharedGenerator();
  const int next = crt::rand();
  crt::SetSharedGenerator(shared);
  EXPECT_EQ(crt::rand(), next);
}
