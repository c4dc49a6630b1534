// The cell side of the mosaic builds: measuring the cells of the resized
// background, ordering them, placing a tile into a cell and putting the
// finished lists into raster order.
#pragma once

class CPixmondeDoc;
class CZvImage;

namespace zv {

// Measures the cells of one band (buffer rows y0 .. y0 + tile height − 1) of
// the resized background: appends each cell's d² block means, its three
// variances and its column and row.
void MeasureCellBand(CPixmondeDoc& doc, int y0);

// Most detailed first: the exchange sort over the summed variances (modes 0, 1).
void OrderCellsByDetail(CPixmondeDoc& doc);
// Serpentine: the columns of every odd row reversed (mode 2).
void OrderCellsSerpentine(CPixmondeDoc& doc);

// Tints tile (the tile being placed) toward the mean colour of cell (col, row).
void TintTileTowardCell(const CPixmondeDoc& doc, CZvImage& tile, int col, int row);
// Writes tile into cell (col, row) of the background, copied or blended. It
// touches that cell's pixels alone.
void PlaceTileInCell(CPixmondeDoc& doc, const CZvImage& tile, int col, int row);

// After the cell pass: m_cellTiles, m_cellCols and m_cellRows in raster
// order from the top-left cell.
void SortCellsToRaster(CPixmondeDoc& doc);

}  // namespace zv
