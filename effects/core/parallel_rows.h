// Runs independent rows (or any independent work items) on all cores while
// the calling thread keeps the window alive: it advances the progress bar by
// `stepPerItem` for every finished item and pumps, as the row step does.
// Only for work whose items read nothing another item writes: the bytes are
// then the same as a plain loop's, whatever the number of threads.
#pragma once

#include <functional>

namespace zv::fx {

void ParallelRows(int count, const std::function<void(int item)>& body, int stepPerItem = 1);

// Bands of `band` consecutive rows (the last may be shorter): body(first,
// end) handles rows first .. end − 1, and the bar advances by stepPerRow for
// every finished row.
void ParallelBandsStepped(int count, int band, int stepPerRow,
                          const std::function<void(int first, int end)>& body);

// The number of threads ParallelRows uses (at least 1).
int WorkerCount();

}  // namespace zv::fx
