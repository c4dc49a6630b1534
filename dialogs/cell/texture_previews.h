// Previews of the liquid dialog (molten metal, illustration) and of the
// painting dialog (rank filter), in region coordinates. Pure functions of
// the region and the values.
#pragma once

#include "dialogs/cell/cell_region.h"

namespace zv {

// The metal tone curve scaled by strength (the effects' curve): 255 −
// ((255 − curve(j)) × s) div 10.
int ScaledMetalTone(int j, int strength);

// passes in-place blurs of the interior with the square kernel (rows from
// the top, size odd, divisor > 0), grey first when grey is set, then the
// tone curve; the frame of (size − 1) / 2 pixels stays white.
CellRegion PreviewMoltenMetal(const CellRegion& region, const short* kernel, int size, int divisor, int passes,
                              int strength, bool grey);

// The curved grey blended with the region: (weight × T(grey) + (255 − weight)
// × channel) div 255.
CellRegion PreviewIllustration(const CellRegion& region, int strength, int weight);

// Every channel the value of that rank among its (2 × radius + 1)² window
// values, mirrored at the region's edge; a rank outside the window leaves
// the region as it is.
CellRegion PreviewRankFilter(const CellRegion& region, int radius, int rank);

}  // namespace zv
