// The C run-time library's linear congruential generator, reproduced exactly
// so that every seeded effect and every mosaic build gives the same output on
// every machine. The C library's own rand() is never used in this program.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFF;

void srand(unsigned int seed);
// seed' = seed * 214013 + 2531011 (mod 2^32); returns (seed' >> 16) & 0x7FFF.
int rand();

}  // namespace crt
