// Previews of the glass effects in region coordinates: the faceted glass
// (triangles, diamonds, hexagons) whose facets take the sorted values of a
// mirrored window round each cell, and the pyramid tiles whose four facets
// get back their own pixels sorted. Pure functions of the region and the
// values.
#pragma once

#include "dialogs/cell/cell_region.h"

namespace zv {

// shape 0 triangles, 1 diamonds, 2 hexagons; anything else leaves the region.
CellRegion PreviewGlass(const CellRegion& region, int shape, int cellWidth, int cellLength);

// Tiles tileWidth × tileLength (multiples of 4) with the apex at centerX
// from the tile's left and centerY from its bottom.
CellRegion PreviewPyramid(const CellRegion& region, int tileWidth, int tileLength, int centerX, int centerY);

}  // namespace zv
