// Runs independent rows (or any independent work items) on all cores while
// the calling thread keeps the window alive: it advances the progress bar by
// `stepPerItem` for every finished item and pumps, as the row step does.
// Only for work whose items read nothing another item writes: the bytes are
// then the same as a plain loop's, whatever the number of threads.
//
// On one core, or when no thread can start, the items run in order on the
// calling thread with the row step of each band's first row before it. An
// exception thrown by
// the body on any thread ends the run early and is rethrown here once every
// thread has ended.
#pragma once

#include <functional>

#include "effects/core/worker_count.h"

namespace zv::fx {

void ParallelRows(int count, const std::function<void(int item)>& body, int stepPerItem = 1);

// Bands of `band` consecutive rows (the last may be shorter): body(first,
// end) handles rows first .. end − 1, and the bar advances by stepPerRow for
// every finished row.
void ParallelBandsStepped(int count, int band, int stepPerRow,
                          const std::function<void(int first, int end)>& body);

// The same with the calling thread's own pacing, pace(rows) for `rows` rows
// (0 included). The plain loop paces each band's first row before the
// band's work and its other rows after it; with threads, pace(0) comes
// before the work, then every few milliseconds the rows finished since the
// last call, and once more at the end when rows remain unreported.
void ParallelBandsPaced(int count, int band, const std::function<void(int rows)>& pace,
                        const std::function<void(int first, int end)>& body);

}  // namespace zv::fx
