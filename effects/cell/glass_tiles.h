// One tile of the glass and pyramid effects, shared by the effects and their
// previews: both pass the views and the tile's facets, and get the same bytes.
#pragma once

#include <vector>

#include "effects/core/cell_machinery.h"

namespace zv::fx {

// A glass tile with its origin at (x0, y0): the 2a-wide window over the rows
// y0 + sampleFrom .. y0 + sampleTo is gathered through the mirrored sample and
// each channel sorted; facet `first` takes the sorted values in scan order and
// facet `second` takes them reversed, over paintRows rows from y0 and the
// columns x0 − a .. x0 + a − 1. The window has (sampleTo − sampleFrom + 1) · 2a
// slots.
void PaintGlassTile(const PixelView& src, const PixelView& dst, SampleWindow& window, const CellPolygon& first,
                    const CellPolygon& second, int x0, int y0, int a, int sampleFrom, int sampleTo, int paintRows);

// A pyramid tile a × b with its corner at (x0, y0) and its four facets in the
// order 1, 2, 3, 4: each facet gets back its own pixels sorted per channel,
// facets 1 and 4 filled from the tile's first row on, facets 2 and 3 from its
// last row back. `values` is scratch space, resized as needed.
void SortPyramidTile(const PixelView& src, const PixelView& dst, const CellPolygon (&facet)[4], int x0, int y0,
                     int a, int b, std::vector<BYTE>& values);

}  // namespace zv::fx
