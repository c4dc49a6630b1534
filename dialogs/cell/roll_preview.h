// The roll dialog's previews on the scaled picture (width × height pixels):
// the picture wrapped round a cylinder whose circumference is its width
// (horizontal) or height (vertical), the front half shown 2r columns (rows)
// wide, r = trunc(size / 2π), shaded towards its edges and turned by offset.
// shade and offset are in picture units; scale is the display scale.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// The result is 2r × height (horizontal) or width × 2r (vertical); empty
// when r is 0.
PreviewImage PreviewRollHorizontal(const PreviewImage& scaled, double scale, double shade, int offset);
PreviewImage PreviewRollVertical(const PreviewImage& scaled, double scale, double shade, int offset);

}  // namespace zv
