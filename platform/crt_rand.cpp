#include "platform/crt_rand.h"

namespace crt {
namespace {
Generator g_generator;
}

void srand(unsigned int seed) { g_generator = Generator(seed); }

int rand() { return g_generator(); }

unsigned int State() { return g_generator.State(); }

void Generator::Discard(unsigned long long n) {
  // One step is x -> a x + c; the step applied 2^k times is x -> A x + C, and
  // applied twice that is x -> A² x + (A + 1) C.
  unsigned int a = 214013u, c = 2531011u;
  unsigned int mulAll = 1u, addAll = 0u;
  for (; n != 0; n >>= 1) {
    if (n & 1u) {
      mulAll *= a;
      addAll = addAll * a + c;
    }
    c = (a + 1u) * c;
    a *= a;
  }
  seed_ = mulAll * seed_ + addAll;
}

}  // namespace crt
