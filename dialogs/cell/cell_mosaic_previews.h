// Previews of the shaded cell mosaics (beads, crystals, weaves, cylinders,
// chocolate bars) and of the circle mosaic, in region coordinates: the cells
// start at the region's top-left corner, and each cell's mean is taken over
// its pixels inside the region from the unprocessed copy. Pure functions of
// the region and the values.
#pragma once

#include "dialogs/cell/cell_region.h"

namespace zv {

// Beads of radius r: with twoLayers an unstaggered layer first (paint limit
// r), then the staggered main layer painted out to r + squareness.
CellRegion PreviewBeads(const CellRegion& region, int radius, double light, double shade, int squareness,
                        bool twoLayers);

// Diamond crystals; the second pass runs downward (up) or upward (down).
CellRegion PreviewCrystalUp(const CellRegion& region, int radius, double light, double shade);
CellRegion PreviewCrystalDown(const CellRegion& region, int radius, double light, double shade);

// Weave cells: mode 0 squares on a plain grid, mode 1 staggered diamonds;
// type is the index of the type radio (0 "右から" … 11 "四角錘"), shade
// already scaled (× 0.1, or × 1/255 for the two "編目" types).
CellRegion PreviewTwill(const CellRegion& region, int mode, int type, int radius, double light, double shade);

// Cylinders of cellWidth × cellLength; feedAcross: bands of rows shifted
// sideways (横送り), else bands of columns shifted down (縦送り).
CellRegion PreviewCylinder(const CellRegion& region, int cellWidth, int cellLength, double light, double shade,
                           bool roundAcross, int feed, bool feedAcross);

// Chocolate bars with a rim of depth pixels, lightened on the left and top,
// darkened on the right and bottom.
CellRegion PreviewChocolate(const CellRegion& region, int cellWidth, int cellLength, int depth, int lighten,
                            int darken, int feed, bool feedAcross);

// Square tiles laid like bricks, then round tiles at their joints, each in
// the average of the disc of radius + squareness round its centre (a square
// whose disc holds no pixel of the region takes the average of its own
// pixels inside the region).
CellRegion PreviewCircles(const CellRegion& region, int radius, int squareness);

}  // namespace zv
