#include "image/picture_memory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "image/huge_pages.h"

namespace zv {
namespace {

// Each block starts with its size, ahead of the bytes handed out; the
// header keeps them aligned as malloc aligns.
constexpr std::size_t kHeader = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                                 : sizeof(std::size_t);

// Blocks of this size and more are mapped on their own, aligned to huge
// pages and marked for them: a picture buffer then takes a few page faults
// instead of thousands (each of which costs dearly on some machines), and
// goes back to the system when it is freed. Smaller blocks of a huge page or
// more come from calloc and get the same advice over their whole pages.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMapped = SIZE_MAX;  // the address sanitizer watches every block through malloc
#else
constexpr std::size_t kMapped = std::size_t(4) << 20;
#endif

std::size_t MappedLength(std::size_t total) { return (total + kHugePage - 1) & ~(kHugePage - 1); }

unsigned char* MapBlock(std::size_t total) {
  const std::size_t length = MappedLength(total);
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto* first = static_cast<unsigned char*>(raw);
  auto* start = reinterpret_cast<unsigned char*>((reinterpret_cast<std::uintptr_t>(first) + kHugePage - 1) &
                                                 ~std::uintptr_t(kHugePage - 1));
  if (start > first) munmap(first, std::size_t(start - first));
  unsigned char* end = first + length + kHugePage;
  if (end > start + length) munmap(start + length, std::size_t(end - (start + length)));
  AdviseHugePages(start, length);
  return start;
}

std::atomic<long> g_failAt{0};
std::atomic<long> g_asked{0};
std::atomic<long> g_live{0};
// The role whose allocations count (-1: every thread), and whether every
// allocation from the failing one on fails.
std::atomic<int> g_role{-1};
std::atomic<bool> g_onward{false};

// Counts an allocation for the seam; true when it is to fail.
bool Fails() {
  const int role = g_role.load();
  if (role >= 0 && int(CurrentThreadRole()) != role) return false;
  const long n = ++g_asked;
  const long at = g_failAt.load();
  return at > 0 && (n == at || (g_onward.load() && n > at));
}

unsigned char* Start(const void* block) {
  return const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) - kHeader;
}

}  // namespace

void* AllocPictureMemory(std::size_t bytes) {
  if (Fails()) throw std::bad_alloc();
  if (bytes > (SIZE_MAX >> 1)) throw std::bad_alloc();
  const std::size_t total = kHeader + bytes;
  // Both give zero-filled memory.
  unsigned char* start = nullptr;
  if (total >= kMapped) {
    start = MapBlock(total);
  } else {
    start = static_cast<unsigned char*>(std::calloc(total, 1));
    if (start) AdviseHugePages(start, total);
  }
  if (!start) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(start) = bytes;
  ++g_live;
  return start + kHeader;
}

void FreePictureMemory(void* block) {
  if (!block) return;
  const std::size_t total = kHeader + PictureMemorySize(block);
  if (total >= kMapped)
    munmap(Start(block), MappedLength(total));
  else
    std::free(Start(block));
  --g_live;
}

std::size_t PictureMemorySize(const void* block) {
  return block ? *reinterpret_cast<const std::size_t*>(Start(block)) : 0;
}

void PictureMemoryFaults::FailNth(long n) {
  g_failAt = 0;
  g_role = -1;
  g_onward = false;
  g_asked = 0;
  g_failAt = n;
}

void PictureMemoryFaults::FailNth(long n, ThreadRole role, bool onward) {
  g_failAt = 0;
  g_role = int(role);
  g_onward = onward;
  g_asked = 0;
  g_failAt = n;
}

void PictureMemoryFaults::Point() {
  if (Fails()) throw std::bad_alloc();
}

long PictureMemoryFaults::Asked() { return g_asked; }

long PictureMemoryFaults::Live() { return g_live; }

}  // namespace zv
