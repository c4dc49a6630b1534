// Two more ways of spreading independent work over all cores, beside
// ParallelRows:
// - ParallelBands hands out bands of consecutive rows (a routine that keeps
//   per-band state, such as tables of the rows it reads, builds it once a
//   band); the bar still advances by one for every finished row.
// - ParallelQuiet runs items with no progress and no pumping, for the
//   routines that run in one go.
// As with ParallelRows, only for items that read nothing another item writes.
#pragma once

#include <functional>

namespace zv::fx {

// body(first, end) handles rows first .. end − 1; the bands cover 0 .. count − 1.
void ParallelBands(int count, int band, const std::function<void(int first, int end)>& body);

void ParallelQuiet(int count, const std::function<void(int item)>& body);

}  // namespace zv::fx
