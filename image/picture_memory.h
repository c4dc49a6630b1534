// Picture memory: every pixel buffer and block array of the picture class
// comes from here, zero-filled. Memory that cannot be had throws
// std::bad_alloc, never a null pointer: a routine that is void by contract
// passes the failure on to the command that ran it (the editing frame, an
// open command), which says "メモリが不足しています。" and leaves the picture
// and its history as they were. Routines hold what they take in owners that
// free it on the way out.
#pragma once

#include <cstddef>

namespace zv {

// What a command says when it cannot get its memory.
inline const char* const kOutOfMemoryText = "メモリが不足しています。";

// A zero-filled block of bytes (at least one byte is held, so a present
// buffer of an empty picture stays distinct from an absent one).
void* AllocPictureMemory(std::size_t bytes);
// Frees a block from AllocPictureMemory (null is ignored).
void FreePictureMemory(void* block);
// The bytes a block from AllocPictureMemory was asked for (0 for null).
std::size_t PictureMemorySize(const void* block);

// A seam for tests: the n-th allocation from now fails (n = 1: the next; 0:
// none), and what was handed out can be counted.
class PictureMemoryFaults {
 public:
  static void FailNth(long n);
  // Allocations asked for since the last FailNth, the failed one included.
  static long Asked();
  // Blocks handed out and not freed yet.
  static long Live();
};

}  // namespace zv
