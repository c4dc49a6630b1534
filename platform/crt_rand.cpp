#include "platform/crt_rand.h"

#include <cstdint>

namespace crt {
namespace {
std::uint32_t g_seed = 1;
}

void srand(unsigned int seed) { g_seed = seed; }

int rand() {
  g_seed = g_seed * 214013u + 2531011u;
  return int((g_seed >> 16) & 0x7FFFu);
}

}  // namespace crt
