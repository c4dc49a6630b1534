// The previews of the hue filters: each pixel keeps its luma and chroma and
// takes a hue in whole degrees (the hue model of the effect core).
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// One hue for every pixel.
PreviewImage PreviewSingleHue(const PreviewImage& region, int hue);

// The hue gradients of modes 0 to 5 on a region whose lower-left corner is
// (originX, originY) in a picture of pictureWidth × pictureHeight (rows
// counted from the bottom, as the picture's buffers): the hue of each pixel
// is the one the command gives it at that place. turns is the interval, or
// interval × 5 in mode 4. Another mode leaves the region as it is.
PreviewImage PreviewHueGradient(const PreviewImage& region, int mode, int turns, int baseHue, int originX,
                                int originY, int pictureWidth, int pictureHeight);

// The hexagon lattice of side `side` anchored at the region's lower-left
// corner; pixels no hexagon covers keep their colour.
PreviewImage PreviewHexagonRotation(const PreviewImage& region, int turns5, int baseHue, int side);

}  // namespace zv
