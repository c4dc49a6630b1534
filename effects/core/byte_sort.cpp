/*
 * Sorts a run of bytes ascending: runs under 32 bytes by std::sort, longer runs by counting each
 * byte value and rewriting the run in value order.
 */
#include "effects/core/byte_sort.h"

#include <algorithm>
#include <cstring>

namespace zv::fx {

void SortBytes(BYTE* values, int count) {
  if (!values || count < 2) return;
  if (count < 32) {
    std::sort(values, values + count);
    return;
  }
  int counts[256] = {};
  for (int i = 0; i < count; ++i) ++counts[values[i]];
  BYTE* out = values;
  for (int v = 0; v < 256; ++v) {
    std::memset(out, v, std::size_t(counts[v]));
    out += counts[v];
  }
}

}  // namespace zv::fx
