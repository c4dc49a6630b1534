// The button dialog's preview on the whole picture scaled into the pane: a
// bevel e pane pixels wide, the left and top lit by sideLight and topLight,
// the right and bottom shaded by them.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// The side of the bevel a pixel belongs to (column j from the left, row i
// from the bottom of a width × height block).
enum class BevelSide { None, Left, Right, Top, Bottom };
BevelSide ButtonBevelSide(int j, int i, int width, int height, int e);

PreviewImage PreviewButton(const PreviewImage& pane, int bevel, int sideLight, int topLight);

}  // namespace zv
