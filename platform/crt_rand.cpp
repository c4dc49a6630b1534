#include "platform/crt_rand.h"

namespace crt {
namespace {
Generator g_generator;
}

void srand(unsigned int seed) { g_generator = Generator(seed); }

int rand() { return g_generator(); }

}  // namespace crt
