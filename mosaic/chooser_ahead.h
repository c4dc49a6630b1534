// The draws of the ramped choosers (mode 0) for the cells ahead of the cell
// pass, on worker threads. A cell's draws depend on the build's fixed lists,
// the cell, its step, the enabled flags and the generator state at which its
// call starts; with every call drawing three numbers per enabled tile and one
// more, the state of each later step follows from the state at a start step
// by jumping the generator ahead. The pass takes the draws in step order and
// makes the pick itself, so the mosaic is the one the plain choosers give.
//
// A start fixes the enabled flags: when they change (a tile whose temporary
// fails to load), the pass starts the workers again from the current step
// and the shared generator's state.
#pragma once

#include <memory>
#include <vector>

#include "mosaic/chooser_draws.h"

namespace zv {

class ChooserAhead {
 public:
  // lists: the pass's lists (read on the workers until the destructor
  // returns); cols and rows: the processing order. threads 0 draws on the
  // calling thread inside Take; a worker that cannot start is done without.
  // At most `ahead` steps wait in memory (0: the whole pass; a waiting step
  // holds its few candidates, and only the pass's last step its distances).
  ChooserAhead(const RampedLists& lists, const std::vector<int>& cols, const std::vector<int>& rows, int threads,
               int ahead = 0);
  ~ChooserAhead();
  ChooserAhead(const ChooserAhead&) = delete;
  ChooserAhead& operator=(const ChooserAhead&) = delete;

  // Draws from `step` on, the first call starting at generator `state`,
  // with the enabled flags as they are now.
  void Start(int step, unsigned int state, const std::vector<int>& enabled);
  // Whether the draws in hand were made with these enabled flags.
  bool Fits(const std::vector<int>& enabled) const;
  // The draws of step (one call per step, counting up from the start) and
  // the generator state after them. Their nearest tile is found already, so
  // they carry their distances only at the pass's last step. Throws
  // std::bad_alloc when they could not be made for want of memory.
  ChooserDraws Take(int step, unsigned int& stateAfter);

  // Workers running (0 when the draws are made inside Take).
  int Workers() const;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace zv
