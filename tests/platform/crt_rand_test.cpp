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
