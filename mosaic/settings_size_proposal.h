// The sizes the settings dialog proposes on its own (at the first opening
// and for 初期値に戻す): a pair of sides that the range check of OK accepts,
// in the aspect of a reference picture whenever that aspect fits the range.
#pragma once

namespace zv {

struct SizeProposal {
  int side = 0;        // the side the proposal started from
  int other = 0;       // the other side
  bool aspectKept = true;
};

// A size of preferred on one side, the other side by the reference's aspect
// (other = side × refOther / refSide, truncated, as the dialog computes it).
// When that other side falls outside minimum..maximum, the side moves to
// the nearest value whose partner lies inside. When no such pair exists, the
// reference's longer side takes the maximum, the shorter one the aspect's
// value clamped into the range, and aspectKept is false. The references
// must be positive.
SizeProposal ProposeSize(int preferred, int refSide, int refOther, int minimum, int maximum);

}  // namespace zv
