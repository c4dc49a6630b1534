// Cell statistics, processing order, placement and raster order of the
// mosaic builds. Every double expression is evaluated in the order the
// results have always been computed in: the order is part of the output.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "mosaic/build_cells.h"

namespace zv {

namespace {

int Grid(const CPixmondeDoc& doc) { return doc.m_shapeGrid > 0 ? doc.m_shapeGrid : 1; }

}  // namespace

void MeasureCellBand(CPixmondeDoc& doc, int y0) {
  const CZvImage& bg = *doc.m_pBackground;
  const int d = Grid(doc);
  const int dd = d * d;
  const int tw = doc.m_tileWidth, th = doc.m_tileHeight;
  const int bw = tw / d, bh = th / d;
  const int stride = bg.Stride();
  const BYTE* pixels = bg.resultPixels;
  std::vector<double> meanR(dd), meanG(dd), meanB(dd);
  for (int x0 = 0; x0 < doc.m_mosaicWidth; x0 += tw) {
    for (int k = 0; k < dd; ++k) {
      const int top = y0 + (k / d) * bh;
      const int left = x0 + (k % d) * bw;
      std::int64_t sumR = 0, sumG = 0, sumB = 0;
      for (int y = top; y < top + bh; ++y) {
        const BYTE* p = pixels + std::size_t(y) * stride + std::size_t(left) * 3;
        for (int x = 0; x < bw; ++x, p += 3) {
          sumB += p[0];
          sumG += p[1];
          sumR += p[2];
        }
      }
      // Sums of pixel values are divided in integers.
      const std::int64_t count = std::int64_t(bw) * bh;
      meanR[k] = count > 0 ? double(sumR / count) : 0.0;
      meanG[k] = count > 0 ? double(sumG / count) : 0.0;
      meanB[k] = count > 0 ? double(sumB / count) : 0.0;
      doc.m_cellMeanR.push_back(meanR[k]);
      doc.m_cellMeanG.push_back(meanG[k]);
      doc.m_cellMeanB.push_back(meanB[k]);
    }
    double avgR = 0.0, avgG = 0.0, avgB = 0.0;
    for (int k = 0; k < dd; ++k) {
      avgR += meanR[k];
      avgG += meanG[k];
      avgB += meanB[k];
    }
    avgR = avgR / dd;
    avgG = avgG / dd;
    avgB = avgB / dd;
    // The squared differences are summed first and divided by d² after.
    double varR = 0.0, varG = 0.0, varB = 0.0;
    for (int k = 0; k < dd; ++k) {
      varR += (meanR[k] - avgR) * (meanR[k] - avgR);
      varG += (meanG[k] - avgG) * (meanG[k] - avgG);
      varB += (meanB[k] - avgB) * (meanB[k] - avgB);
    }
    doc.m_cellVarR.push_back(varR / dd);
    doc.m_cellVarG.push_back(varG / dd);
    doc.m_cellVarB.push_back(varB / dd);
    doc.m_cellCols.push_back(x0 / tw);
    doc.m_cellRows.push_back(y0 / th);
  }
}

void OrderCellsByDetail(CPixmondeDoc& doc) {
  const std::size_t n = doc.m_cellCols.size();
  // The summed variance of each entry moves with it; (B + G) + R equals
  // (G + B) + R exactly, so one key serves both sides of the comparison.
  std::vector<double> key(n);
  for (std::size_t i = 0; i < n; ++i) key[i] = (doc.m_cellVarB[i] + doc.m_cellVarG[i]) + doc.m_cellVarR[i];
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (key[j] > key[i]) {
        std::swap(key[i], key[j]);
        std::swap(doc.m_cellVarR[i], doc.m_cellVarR[j]);
        std::swap(doc.m_cellVarG[i], doc.m_cellVarG[j]);
        std::swap(doc.m_cellVarB[i], doc.m_cellVarB[j]);
        std::swap(doc.m_cellCols[i], doc.m_cellCols[j]);
        std::swap(doc.m_cellRows[i], doc.m_cellRows[j]);
      }
    }
  }
}

void OrderCellsSerpentine(CPixmondeDoc& doc) {
  const std::size_t columns = std::size_t(doc.m_columns);
  for (int j = 1; j < doc.m_rows; j += 2) {
    const std::size_t first = std::size_t(j) * columns;
    if (first + columns > doc.m_cellCols.size()) break;
    std::reverse(doc.m_cellCols.begin() + first, doc.m_cellCols.begin() + first + columns);
  }
}

void TintTileTowardCell(const CPixmondeDoc& doc, CZvImage& tile, int col, int row) {
  const int d = Grid(doc);
  const int dd = d * d;
  const std::size_t base = (std::size_t(row) * doc.m_columns + col) * dd;
  double red = 0.0, green = 0.0, blue = 0.0;
  for (int k = 0; k < dd; ++k) {
    red += doc.m_cellMeanR[base + k];
    green += doc.m_cellMeanG[base + k];
    blue += doc.m_cellMeanB[base + k];
  }
  red = red / dd;
  green = green / dd;
  blue = blue / dd;
  if (red > 255) red = 255;
  if (green > 255) green = 255;
  if (blue > 255) blue = 255;
  tile.ShiftTowardColor(RGB(BYTE(int(red)), BYTE(int(green)), BYTE(int(blue))), doc.m_tileCorrection);
}

void PlaceTileInCell(CPixmondeDoc& doc, const CZvImage& tile, int col, int row) {
  CZvImage& bg = *doc.m_pBackground;
  const int tw = doc.m_tileWidth, th = doc.m_tileHeight;
  // A tile read back at another size is placed over the part both cover.
  const int w = std::min(tw, tile.width);
  const int h = std::min(th, tile.height);
  const int bgStride = bg.Stride(), tileStride = tile.Stride();
  if (!bg.resultPixels || !tile.resultPixels) return;
  const double a = doc.m_blendPercent * 0.01;
  for (int r = 0; r < h; ++r) {
    const int y = row * th + r;
    if (y >= bg.height) break;
    const BYTE* src = tile.resultPixels + std::size_t(r) * tileStride;
    BYTE* dst = bg.resultPixels + std::size_t(y) * bgStride + std::size_t(col) * tw * 3;
    const int span = std::min(w, bg.width - col * tw);
    if (doc.m_blendBackground == 0) {
      std::copy(src, src + std::size_t(std::max(span, 0)) * 3, dst);
      continue;
    }
    for (int x = 0; x < span * 3; ++x) {
      double v = (1 - a) * src[x] + a * dst[x];
      if (v > 255) v = 255;
      if (v < 0) v = 0;
      dst[x] = BYTE(int(v));
    }
  }
}

void SortCellsToRaster(CPixmondeDoc& doc) {
  const int R = doc.m_mosaicHeight / doc.m_tileHeight;
  const int C = doc.m_mosaicWidth / doc.m_tileWidth;
  const std::size_t n = std::min({doc.m_cellTiles.size(), doc.m_cellCols.size(), doc.m_cellRows.size()});
  std::vector<long long> key(n);
  for (std::size_t i = 0; i < n; ++i) key[i] = (long long)(R - 1 - doc.m_cellRows[i]) * C + doc.m_cellCols[i];
  // Every cell once: the keys differ, and the exchange sort (for i, for j > i,
  // swap when key i > key j) leaves them in ascending order, as any sort does.
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key[a] < key[b]; });
  bool distinct = true;
  for (std::size_t i = 1; i < n && distinct; ++i) distinct = key[order[i - 1]] != key[order[i]];
  if (distinct) {
    for (std::vector<int>* list : {&doc.m_cellTiles, &doc.m_cellCols, &doc.m_cellRows}) {
      std::vector<int> sorted(list->begin(), list->end());
      for (std::size_t i = 0; i < n; ++i) sorted[i] = (*list)[order[i]];
      list->swap(sorted);
    }
    return;
  }
  // A cell listed twice: the order among equal keys is the exchange sort's own.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (key[i] > key[j]) {
        std::swap(key[i], key[j]);
        std::swap(doc.m_cellTiles[i], doc.m_cellTiles[j]);
        std::swap(doc.m_cellCols[i], doc.m_cellCols[j]);
        std::swap(doc.m_cellRows[i], doc.m_cellRows[j]);
      }
    }
  }
}

}  // namespace zv
