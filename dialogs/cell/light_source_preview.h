// The previews of the light source and picture frame dialog, on the whole
// picture scaled into the pane: rows are counted from the pane's bottom row,
// as the picture routines count them; every length is in pane pixels.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// The colour inside inner, fading into the picture up to outer; the
// distance is the Euclidean one (sphere) or √|dx² − dy²| (cross laser).
PreviewImage PreviewSphere(const PreviewImage& pane, int centreX, int centreY, int outer, int inner, int red, int green,
                           int blue);
PreviewImage PreviewCrossLaser(const PreviewImage& pane, int centreX, int centreY, int outer, int inner, int red,
                               int green, int blue);
// The colour where x < b, width − x < b, y < b or height − y < b.
PreviewImage PreviewFrame(const PreviewImage& pane, int frameWidth, int red, int green, int blue);

}  // namespace zv
