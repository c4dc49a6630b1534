// Cone kernels: square weights of size 2L + 1 (L = 1..5) that fall off from
// the centre, 8 − round(distance from the centre cell), rows from the top;
// the divisor is the sum of the weights. Level 5 is PyramidKernel11.
#pragma once

#include <vector>

namespace zv::fx {

// The weights of level L (1..5) row by row; empty for another level.
std::vector<short> ConeKernel(int level);
// The sum of those weights: 64, 156, 264, 376, 472; 0 for another level.
int ConeDivisor(int level);

// 11 × 11, symmetric, centre 8, corners 1; sum 472.
inline constexpr short PyramidKernel11[121] = {
    1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1,  //
    2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2,  //
    2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,  //
    3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3,  //
    3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3,  //
    3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3,  //
    3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3,  //
    3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3,  //
    2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,  //
    2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2,  //
    1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1,
};
inline constexpr int kPyramidDivisor = 472;

}  // namespace zv::fx
