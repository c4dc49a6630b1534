// The C run-time library's linear congruential generator, reproduced exactly
// so that every seeded effect and every mosaic build gives the same output on
// every machine. The C library's own rand() is never used in this program.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFF;

void srand(unsigned int seed);
// seed' = seed * 214013 + 2531011 (mod 2^32); returns (seed' >> 16) & 0x7FFF.
int rand();

// The same sequence in a state of its own, for routines that must neither
// disturb the shared generator nor be disturbed by it (a preview computed
// while an effect routine pumps messages between its draws).
class Generator {
 public:
  explicit Generator(unsigned int seed = 1) : seed_(seed) {}
  int operator()() {
    seed_ = seed_ * 214013u + 2531011u;
    return int((seed_ >> 16) & 0x7FFFu);
  }

  // Moves on by n draws at once, to where n calls would have left it.
  void Discard(unsigned long long n) {
    unsigned int mul = 214013u, add = 2531011u;  // the step x -> x * mul + add, squared as n halves
    unsigned int allMul = 1u, allAdd = 0u;       // the steps taken so far
    for (; n != 0; n >>= 1) {
      if (n & 1u) {
        allMul *= mul;
        allAdd = allAdd * mul + add;
      }
      add *= mul + 1u;
      mul *= mul;
    }
    seed_ = seed_ * allMul + allAdd;
  }

 private:
  unsigned int seed_;
};

// The shared generator's state, and setting it: for routines that make the
// shared sequence's draws on several threads, each from its own copy moved
// on to its share, and leave the shared generator where one thread drawing
// them all would have left it.
Generator SharedGenerator();
void SetSharedGenerator(const Generator& generator);

}  // namespace crt
