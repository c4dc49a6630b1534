// Ascending sort of a run of bytes (a counting sort: every correct ascending
// sort gives the same bytes, this one in linear time).
#pragma once

#include "platform/win_types.h"

namespace zv::fx {

void SortBytes(BYTE* values, int count);

}  // namespace zv::fx
