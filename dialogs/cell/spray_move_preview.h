// The moving spray's preview on the whole picture scaled into the pane:
// every pixel takes a randomly displaced one, the displacement growing
// across the pane in the direction (0 right to left, 1 left to right, 2 top
// to bottom, 3 bottom to top, 4 from the centre, 5 from (cx, cy)). Rows are
// counted from the pane's bottom row; range is the radius in pane pixels.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

PreviewImage PreviewSprayMove(const PreviewImage& pane, int direction, int cx, int cy, int range);

}  // namespace zv
