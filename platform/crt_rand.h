// The C run-time library's linear congruential generator, reproduced exactly
// so that every seeded effect and every mosaic build gives the same output on
// every machine. The C library's own rand() is never used in this program.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFF;

void srand(unsigned int seed);
// seed' = seed * 214013 + 2531011 (mod 2^32); returns (seed' >> 16) & 0x7FFF.
int rand();
// The shared generator's seed as it stands: srand(State()) changes nothing,
// and a Generator made from it draws what rand() would draw next.
unsigned int State();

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
  unsigned int State() const { return seed_; }
  // Moves on by n draws at once, as n calls would (the steps composed by squaring).
  void Discard(unsigned long long n);

 private:
  unsigned int seed_;
};

}  // namespace crt
