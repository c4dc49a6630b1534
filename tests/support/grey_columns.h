// The greys of a picture whose columns are each one grey (every pixel of a
// column is checked to be the column's grey), left to right.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "image/zv_image.h"

namespace zvtest {

inline std::vector<int> GreyColumns(const CZvImage& m) {
  std::vector<int> out;
  for (int x = 0; x < m.width; ++x) {
    for (int y = 0; y < m.height; ++y)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(m.resultPixels[y * m.Stride() + x * 3 + c], m.resultPixels[x * 3]);
    out.push_back(m.resultPixels[x * 3]);
  }
  return out;
}

}  // namespace zvtest
