#include "mosaic/settings_size_proposal.h"

#include <algorithm>

namespace zv {

SizeProposal ProposeSize(int preferred, int refSide, int refOther, int minimum, int maximum) {
  const long long ra = refSide, rb = refOther, lo = minimum, hi = maximum;
  auto partner = [&](long long side) { return side * rb / ra; };
  long long side = preferred;
  if (partner(side) < lo) side = (lo * ra + rb - 1) / rb;          // the smallest side whose partner reaches lo
  else if (partner(side) > hi) side = ((hi + 1) * ra - 1) / rb;    // the largest whose partner stays within hi
  const long long other = partner(side);
  if (side >= lo && side <= hi && other >= lo && other <= hi) return {int(side), int(other), true};
  // No pair keeps the aspect: the longer side at the bound.
  if (ra >= rb) return {maximum, int(std::clamp(hi * rb / ra, lo, hi)), false};
  return {int(std::clamp(hi * ra / rb, lo, hi)), maximum, false};
}

int WholeCells(int side, int cell, int minimum) {
  const int cells = side / cell;
  return static_cast<long long>(cells) * cell < minimum ? cells + 1 : cells;
}

}  // namespace zv
