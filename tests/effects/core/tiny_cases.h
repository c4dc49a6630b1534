// The tiny-picture table: every effect routine registers one or more rows
// (a name and a call with fixed arguments), and one test runs each row on
// pictures of 1×1, 1×N, N×1, 2×2 and a few sizes smaller than any kernel or
// window. A row passes when the routine neither reads nor writes outside a
// buffer (the sanitizer build sees that), leaves a result buffer of the
// picture's size, and gives the same bytes twice.
//
// Register rows in the family's own test file:
//   ZV_TINY_CASES(Metal, {
//     {"MetalTone gold", [](CZvImage& m) { m.MetalTone(10, 0); }},
//   });
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "image/zv_image.h"

namespace zvtest {

struct TinyCase {
  std::string name;
  std::function<void(CZvImage&)> run;
};

int RegisterTinyCases(std::initializer_list<TinyCase> cases);
const std::vector<TinyCase>& TinyCases();

}  // namespace zvtest

#define ZV_TINY_CASES(family, ...) \
  static const int zvTinyCases_##family = ::zvtest::RegisterTinyCases(__VA_ARGS__)
