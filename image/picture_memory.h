// Picture memory: every pixel buffer and block array of the picture class
// comes from here, zero-filled. Memory that cannot be had throws
// std::bad_alloc, never a null pointer: a routine that is void by contract
// passes the failure on to the command that ran it (the editing frame, an
// open command), which says "メモリが不足しています。" and leaves the picture
// and its history as they were. Routines hold what they take in owners that
// free it on the way out.
#pragma once

#include <cstddef>

#include "platform/thread_role.h"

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
  // The same counting only the allocations made on threads of `role`; with
  // `onward`, that allocation and every later one of the role fail.
  static void FailNth(long n, ThreadRole role, bool onward = false);
  // Allocations asked for since the last FailNth (of its role), the failed
  // ones included.
  static long Asked();
  // An allocation point for memory that does not come from here but that a
  // worker needs as it needs a picture (its own working lists): counted as
  // an allocation, and throws std::bad_alloc when it is one that fails.
  static void Point();
  // Blocks handed out and not freed yet.
  static long Live();
};

}  // namespace zv
