// What the threads of a build are for. Each helper thread names its role
// when it starts; the role decides nothing in the program itself, it only
// lets the test seams aim at one kind of thread (a pause before each piece
// of a helper's work, the failure of an allocation made on that kind).
#pragma once

#include <functional>

namespace zv {

enum class ThreadRole {
  kOther,        // the GUI thread and any thread that named no role
  kTileReader,   // prepares tiles ahead of the tile pass
  kDrawsAhead,   // draws the choosers' random numbers ahead of the cell pass
  kCellPlacer,   // tints and places tiles beside the cell pass
  kFileRemover,  // removes temporaries beside the build
};

// The calling thread's role.
ThreadRole CurrentThreadRole();

// Names the calling thread's role while it lives.
class ScopedThreadRole {
 public:
  explicit ScopedThreadRole(ThreadRole role);
  ~ScopedThreadRole();
  ScopedThreadRole(const ScopedThreadRole&) = delete;
  ScopedThreadRole& operator=(const ScopedThreadRole&) = delete;

 private:
  ThreadRole previous_;
};

// Called by a helper thread before each piece of its work (a tile, a chunk
// of draws, a placement, a removal): runs the hook set by a test, if any,
// with the caller's role.
void HelperPoint();

// Test seam: the hook HelperPoint runs (empty: none). Set it while no helper
// runs; the hook is called on the helper threads themselves.
void SetHelperHook(std::function<void(ThreadRole)> hook);

}  // namespace zv
