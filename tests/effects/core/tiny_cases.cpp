/*
 * Keeps the list that ZV_TINY_CASES rows join at static initialisation.
 */
#include "tiny_cases.h"

namespace zvtest {

namespace {
std::vector<TinyCase>& Registry() {
  // A function-local static is built on first use, so rows from other files register safely
  // whatever their initialisation order.
  static std::vector<TinyCase> cases;
  return cases;
}
}  // namespace

int RegisterTinyCases(std::initializer_list<TinyCase> cases) {
  for (const auto& c : cases) Registry().push_back(c);
  // The count gives the macro's static int an initialiser.
  return int(Registry().size());
}

const std::vector<TinyCase>& TinyCases() { return Registry(); }

}  // namespace zvtest
