// The two values of pi that the routines use: the 15-digit literal where a
// routine is defined with it, and the full double elsewhere.
#pragma once

namespace zv::fx {

inline constexpr double kPiWritten = 3.14159265358979;
inline constexpr double kPi = 3.141592653589793238462643383279502884;

}  // namespace zv::fx
