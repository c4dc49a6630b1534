/*
 * Rounds the range inward to whole system pages and advises huge pages there; without
 * MADV_HUGEPAGE it does nothing.
 */
#include "image/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace zv {

void AdviseHugePages(void* p, std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t kHuge = std::size_t(2) << 20;
  if (!p || size < kHuge) return;
  const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  // Begin rounds up, end down: 4096-byte pages turn p = 5000 into begin 8192.
  const std::uintptr_t begin = (std::uintptr_t(p) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (std::uintptr_t(p) + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)p;
  (void)size;
#endif
}

}  // namespace zv
