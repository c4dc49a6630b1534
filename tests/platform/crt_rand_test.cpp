/*
 * Checks the shared generator behind crt::srand and crt::rand against a fixed list of draws for
 * seed 0. It also checks that reseeding replays the same draws within 0..kRandMax, and that
 * Discard(n) reaches the same state as n single draws.
 */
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

TEST(CrtRand, DiscardJumpsAsFarAsThatManyDraws) {
  for (unsigned long long n : {0ULL, 1ULL, 2ULL, 3ULL, 1000ULL, 3001ULL * 2809ULL + 7ULL}) {
    SCOPED_TRACE(n);
    crt::Generator stepped(12345), jumped(12345);
    for (unsigned long long i = 0; i < n; ++i) stepped();
    jumped.Discard(n);
    EXPECT_EQ(jumped.State(), stepped.State());
    EXPECT_EQ(jumped(), stepped());
  }
  // The shared generator's state continues its own sequence.
  crt::srand(0);
  crt::rand();
  // A Generator built from crt::State() after one draw yields the second value of the seed-0 list,
  // and the shared generator then yields that same value, so taking the state leaves it where it
  // was.
  crt::Generator copy(crt::State());
  EXPECT_EQ(copy(), 7719);
  EXPECT_EQ(crt::rand(), 7719);
}
