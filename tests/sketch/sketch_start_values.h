// The sketch dialog's start values of each mode (direction 左上, 3, 2), as
// the sketch tests feed them to the chains and previews.
#pragma once

#include "sketch/sketch_chains.h"

namespace zvtest {

inline zv::SketchValues SketchStart(int mode) {
  zv::SketchValues v{mode, 0, 3, 2, 0, 0, 0};
  if (mode <= 2) {
    v.texture = 2;
    v.tone = 30;
    v.crispness = mode == 2 ? 128 : 50;
  } else if (mode >= 4) {
    v.texture = 5;
    v.tone = (mode == 6 || mode == 9) ? 250 : 200;
  }
  return v;
}

}  // namespace zvtest
