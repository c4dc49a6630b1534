#include "image/picture_memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace zv {
namespace {

// Each block starts with its size, ahead of the bytes handed out; the
// header keeps them aligned as malloc aligns.
constexpr std::size_t kHeader = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                                 : sizeof(std::size_t);

std::atomic<long> g_failAt{0};
std::atomic<long> g_asked{0};
std::atomic<long> g_live{0};

unsigned char* Start(const void* block) {
  return const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) - kHeader;
}

}  // namespace

void* AllocPictureMemory(std::size_t bytes) {
  const long n = ++g_asked;
  if (n == g_failAt.load()) throw std::bad_alloc();
  if (bytes > SIZE_MAX - kHeader) throw std::bad_alloc();
  auto* start = static_cast<unsigned char*>(std::calloc(kHeader + bytes, 1));
  if (!start) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(start) = bytes;
  ++g_live;
  return start + kHeader;
}

void FreePictureMemory(void* block) {
  if (!block) return;
  std::free(Start(block));
  --g_live;
}

std::size_t PictureMemorySize(const void* block) {
  return block ? *reinterpret_cast<const std::size_t*>(Start(block)) : 0;
}

void PictureMemoryFaults::FailNth(long n) {
  g_asked = 0;
  g_failAt = n;
}

long PictureMemoryFaults::Asked() { return g_asked; }

long PictureMemoryFaults::Live() { return g_live; }

}  // namespace zv
