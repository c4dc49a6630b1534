// Polygon mosaics: every polygon is filled with the integer average of the
// pixels it covers. The random mosaics jitter a grid of (nx + 2) × (ny + 2)
// points and cut each grid cell into two triangles or keep it a
// quadrilateral; the regular ones tile the picture with the triangles,
// diamonds and hexagons of the regular lattice.
//
// The random mosaics run up to a few million cells, so they work in two
// phases that give the bytes of the plain cell-by-cell loop: the averages of
// all cells (each reads only the source) on all cores, then the painting in
// horizontal bands, each band walking the cells in the loop's order and
// writing only its own rows, so that where two cells claim a pixel the later
// one still wins.
#include <algorithm>
#include <cstdint>
#include <array>
#include <vector>

#include "effects/core/cell_machinery.h"
#include "effects/core/parallel_rows.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"
#include "platform/row_step.h"

using zv::fx::CellPolygon;
using zv::fx::CellSums;
using zv::fx::LatticeCell;
using zv::fx::PixelView;
using zv::fx::RowMembership;

namespace {

// ---- random polygons --------------------------------------------------------

struct JitteredGrid {
  int nx, ny, cw, ch;
  std::vector<CPoint> points;  // (nx + 2) columns of ny + 2 points

  JitteredGrid(int across, int down, int width, int height)
      : nx(std::max(across, 1)), ny(std::max(down, 1)), cw(width / nx + 1), ch(height / ny + 1) {
    points.resize(std::size_t(nx + 2) * (ny + 2));
    crt::srand(0);
    for (int c = 0; c <= nx + 1; ++c)
      for (int i = 0; i <= ny + 1; ++i) {
        const int x = crt::rand() % cw + (c - 1) * cw;
        const int y = crt::rand() % ch + (i - 1) * ch;
        points[Index(c, i)] = CPoint{x, y};
      }
  }
  std::size_t Index(int c, int i) const { return std::size_t(c) * (ny + 2) + i; }
  CPoint P(int c, int i) const { return points[Index(c, i)]; }
};

// One grid cell: its one or two polygons (tested in order, the first that
// contains a position owns it) and its window.
struct GridCell {
  CellPolygon polygon[2];
  int polygons;
  int left, bottom, right, top;

  GridCell(const JitteredGrid& g, int c, int j, bool triangles) {
    const CPoint p00 = g.P(c, j), p10 = g.P(c + 1, j), p01 = g.P(c, j + 1), p11 = g.P(c + 1, j + 1);
    if (triangles) {
      const CPoint t1[] = {p10, p01, p11}, t2[] = {p00, p10, p01};
      polygon[0] = CellPolygon(t1, 3);
      polygon[1] = CellPolygon(t2, 3);
      polygons = 2;
    } else {
      const CPoint q[] = {p00, p10, p11, p01};
      polygon[0] = CellPolygon(q, 4);
      polygons = 1;
    }
    // The window around P[c][j], narrowed to the box of the four points:
    // no position outside that box lies in either polygon.
    left = std::max(p00.x - 2 * g.cw, std::min({p00.x, p10.x, p01.x, p11.x}));
    right = std::min(p00.x + 2 * g.cw - 1, std::max({p00.x, p10.x, p01.x, p11.x}));
    bottom = std::max(p00.y - 2 * g.ch, std::min({p00.y, p10.y, p01.y, p11.y}));
    top = std::min(p00.y + 2 * g.ch - 1, std::max({p00.y, p10.y, p01.y, p11.y}));
  }

  // fn(polygon, x, y) for each position of the window rows ya..yb inside the
  // picture that a polygon owns.
  template <class Fn>
  void Visit(int width, int ya, int yb, Fn&& fn) const {
    ya = std::max(ya, bottom);
    yb = std::min(yb, top);
    const int xa = std::max(left, 0), xb = std::min(right, width - 1);
    for (int y = ya; y <= yb; ++y) {
      RowMembership first(polygon[0], y), second(polygons == 2 ? polygon[1] : polygon[0], y);
      for (int x = xa; x <= xb; ++x) {
        if (first.Contains(x))
          fn(0, x, y);
        else if (polygons == 2 && second.Contains(x))
          fn(1, x, y);
      }
    }
  }
};

void RandomPolygons(CZvImage& m, int across, int down, bool triangles) {
  if (!m.sourcePixels || m.width <= 0 || m.height <= 0) return;
  const PixelView dst = zv::fx::ResultView(m), src = zv::fx::SourceView(m);
  const JitteredGrid grid(across, down, m.width, m.height);
  const int nx = grid.nx, ny = grid.ny, cellsDown = ny + 1;
  // Averages of every polygon, cell by cell; one row step per cell.
  std::vector<std::array<BYTE, 6>> colour(std::size_t(nx + 1) * cellsDown);
  zv::fx::ParallelRows(
      nx + 1,
      [&](int c) {
        for (int j = 0; j < cellsDown; ++j) {
          const GridCell cell(grid, c, j, triangles);
          CellSums sums[2];
          cell.Visit(m.width, 0, m.height - 1, [&](int p, int x, int y) { sums[p].Add(src.At(x, y)); });
          auto& out = colour[std::size_t(c) * cellsDown + j];
          sums[0].Quotients(out.data());
          sums[1].Quotients(out.data() + 3);
        }
      },
      cellsDown);
  // Painting by bands of rows. A cell's window lies within rows
  // ((j − 3) ch, (j + 2) ch), so a band needs only the cells near it.
  const int bands = std::min(m.height, 4 * zv::fx::WorkerCount());
  zv::fx::ParallelRows(
      bands,
      [&](int band) {
        const int ya = int(std::int64_t(m.height) * band / bands);
        const int yb = int(std::int64_t(m.height) * (band + 1) / bands) - 1;
        const int jFirst = std::max(0, ya / grid.ch - 3), jLast = std::min(ny, yb / grid.ch + 3);
        for (int c = 0; c <= nx; ++c)
          for (int j = jFirst; j <= jLast; ++j) {
            const GridCell cell(grid, c, j, triangles);
            const auto& col = colour[std::size_t(c) * cellsDown + j];
            cell.Visit(m.width, ya, yb, [&](int p, int x, int y) {
              BYTE* d = dst.At(x, y);
              d[0] = col[3 * p];
              d[1] = col[3 * p + 1];
              d[2] = col[3 * p + 2];
            });
          }
      },
      0);
}

// ---- regular polygons -------------------------------------------------------

// One lattice cell: the integer average over the pixels of its box inside the
// picture and the region, then the same pixels painted with it.
void PaintLatticeCell(const PixelView& src, const PixelView& dst, const LatticeCell& cell) {
  const CellPolygon polygon(cell.v, cell.count);
  CellSums sums;
  zv::fx::ForEachCellRun(polygon, cell.left, cell.bottom, cell.right, cell.top, src.width, src.height,
                         [&](int y, int x0, int x1) { sums.AddRun(src.At(x0, y), x1 - x0 + 1); });
  BYTE m[3];
  sums.Quotients(m);
  zv::fx::ForEachCellRun(polygon, cell.left, cell.bottom, cell.right, cell.top, src.width, src.height,
                         [&](int y, int x0, int x1) {
                           for (BYTE* p = dst.At(x0, y); x0 <= x1; ++x0, p += 3) {
                             p[0] = m[0];
                             p[1] = m[1];
                             p[2] = m[2];
                           }
                         });
}

template <class Walk>
void LatticeMosaic(CZvImage& m, int side, int extraRows, Walk&& walk) {
  if (side < 2 || !m.sourcePixels || m.width <= 0 || m.height <= 0) return;
  const PixelView dst = zv::fx::ResultView(m), src = zv::fx::SourceView(m);
  const zv::fx::RegularLattice lattice(side, m.width, m.height, 2, extraRows);
  walk(lattice, [&](int) { zv::RowStep step(lattice.t); },
       [&](const LatticeCell& cell) { PaintLatticeCell(src, dst, cell); });
}

}  // namespace

void CZvImage::MosaicRandomTriangles(int cellsAcross, int cellsDown) { RandomPolygons(*this, cellsAcross, cellsDown, true); }

void CZvImage::MosaicRandomQuads(int cellsAcross, int cellsDown) { RandomPolygons(*this, cellsAcross, cellsDown, false); }

void CZvImage::MosaicTriangles(int side) {
  LatticeMosaic(*this, side, 1, [](const auto& lat, auto&& row, auto&& cell) { zv::fx::ForEachTriangleCell(lat, row, cell); });
}

void CZvImage::MosaicDiamonds(int side) {
  LatticeMosaic(*this, side, 1, [](const auto& lat, auto&& row, auto&& cell) { zv::fx::ForEachDiamondCell(lat, row, cell); });
}

void CZvImage::MosaicHexagons(int side) {
  // Columns i < k + 1: the last column of hexagons reaches the right edge.
  LatticeMosaic(*this, side, 2, [](const auto& lat, auto&& row, auto&& cell) {
    zv::fx::ForEachHexagonCell(lat, lat.k + 1, row, cell);
  });
}
