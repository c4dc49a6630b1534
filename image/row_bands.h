// Rows of a large picture split into bands over all cores. The routines that
// only pump per row (or not at all) and whose rows are independent use it
// for the big pictures of the mosaic builds; the bytes are those of the plain
// row loop. The window is pumped once before the bands: the pictures are not
// painted while the workers write them.
#pragma once

#include <cstddef>
#include <functional>

namespace zv {

// Runs rows(begin, end) over 0 .. count − 1. On the GUI thread, for count
// rows of at least 256 KiB in all and with more than one usable core: pace()
// once, then bands on all cores. Otherwise row by row, pace() before each row
// (a routine on a tile worker, a small picture, one core). pace may be empty.
// Bands that no helper thread could take run on the calling thread; an
// exception thrown by rows() on any thread is rethrown here once every
// thread has ended.
void ForRowBands(int count, std::size_t bytes, const std::function<void()>& pace,
                 const std::function<void(int begin, int end)>& rows);

}  // namespace zv
