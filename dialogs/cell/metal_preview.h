// The metal preview: every channel (of the grey picture in grey mode)
// through the metal tone curve scaled by strength (10..70). A free function:
// the metal dialog and the sketch dialog both run it.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

PreviewImage PreviewMetal(const PreviewImage& region, int strength, bool grey);

}  // namespace zv
