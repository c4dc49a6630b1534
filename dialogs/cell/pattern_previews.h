// Previews of the lattice patterns and of the polygon mosaics, in region
// coordinates: the lattice (and the random grid) is anchored at the
// region's top-left corner, and cells average only their pixels inside the
// region. Cells are cut with the effect core's polygon rule and enumerated
// as the effects enumerate them, so every pixel of a tiled area belongs to
// exactly one cell. Pure functions of the region and the values.
#pragma once

#include "dialogs/cell/cell_region.h"

namespace zv {

// Light positions of a sphere's highlight, as the region shows it:
// 0 centre, 1 upper left, 2 top, 3 upper right, 4 lower right, 5 bottom,
// 6 lower left.
CellRegion PreviewPatternDisc(const CellRegion& region, int interval, double ratio, BYTE red, BYTE green, BYTE blue);
CellRegion PreviewPatternFiguredDisc(const CellRegion& region, int interval, double ratio, BYTE red, BYTE green,
                                     BYTE blue);
CellRegion PreviewPatternSphere(const CellRegion& region, int interval, int shading, int brightness, double ratio,
                                BYTE red, BYTE green, BYTE blue, int light);
CellRegion PreviewPatternFiguredSphere(const CellRegion& region, int interval, int shading, int brightness,
                                       double ratio, BYTE red, BYTE green, BYTE blue, int light);
CellRegion PreviewPatternRaised(const CellRegion& region, int interval, int shading, int brightness, double ratio);

// Regular triangles, diamonds and hexagons of that side, each in the
// integer average of its pixels.
CellRegion PreviewPolygonTriangles(const CellRegion& region, int side);
CellRegion PreviewPolygonDiamonds(const CellRegion& region, int side);
CellRegion PreviewPolygonHexagons(const CellRegion& region, int side);

// The jittered grid of across × down cells (counts below 1 taken as 1) cut
// into two triangles each (quads false) or kept as quadrilaterals.
CellRegion PreviewRandomPolygons(const CellRegion& region, int across, int down, bool quads);

}  // namespace zv
