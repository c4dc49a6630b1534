#include "platform/crt_rand.h"

namespace crt {
namespace {
Generator g_generator;
}

void srand(unsigned int seed) { g_generator = Generator(seed); }

int rand() { return g_generator(); }

Generator SharedGenerator() { return g_generator; }

void SetSharedGenerator(const Generator& generator) { g_generator = generator; }

}  // namespace crt
