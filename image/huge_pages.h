// Large picture buffers in huge pages. A fresh buffer gets its memory from
// the system page by page as it is first written; with pages of 2 MiB
// instead of 4 KiB a 36 MB picture takes 18 such steps instead of 9000, and
// on virtual machines, where each step is dear, writing a fresh picture then
// costs a few milliseconds instead of hundreds. Only advice: the system may
// ignore it, and nothing else changes.
#pragma once

#include <cstddef>

namespace zv {

// Asks for huge pages over the whole pages of [p, p + size) when the range
// is large enough to hold one.
void AdviseHugePages(void* p, std::size_t size);

}  // namespace zv
