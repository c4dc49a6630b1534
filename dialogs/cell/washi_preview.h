// The washi preview: the region sprayed over roughness (two draws a pixel),
// then every channel the value of the given rank in the mirrored window of
// the given radius around each pixel of the spray.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// rank is kept inside the window (0 .. (2 radius + 1)² − 1) and roughness
// at least 1; a window position with no mirrored pixel inside the region
// takes the nearest pixel inside it.
PreviewImage PreviewWashi(const PreviewImage& region, int radius, int rank, int roughness);

}  // namespace zv
