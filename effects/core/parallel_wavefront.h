// Work laid out as rows of chunks where each row reads what the row before
// it has written a little further along: chunk c of row r may run once
// chunks 0 .. c − 1 of row r and chunks 0 .. c + lead of row r − 1 have
// finished (an in-place filter whose window reaches `lead` chunks ahead into
// the row below). Each chunk then reads exactly what it would read in a
// plain loop over the rows and chunks in order, so the bytes are the same on
// any number of threads.
//
// Any thread takes any chunk that is ready, the lowest rows first, so a
// thread that the system stops for a while holds up one row, not the whole
// picture. The calling thread keeps the window alive as ParallelRows does
// and steps the bar by stepsOf(row) for every finished row. On one core, or
// when no thread can start, the rows run in order on the calling thread,
// each row's first step before its work and its other steps after it. An exception thrown by the body ends the run
// and is rethrown here once every thread has ended.
#pragma once

#include <functional>

namespace zv::fx {

void ParallelWavefront(int rows, int chunks, int lead, const std::function<int(int row)>& stepsOf,
                       const std::function<void(int row, int chunk)>& body);

}  // namespace zv::fx
