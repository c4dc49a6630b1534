// Dot-picture chooser: each cell is one dot; the tile whose mean colour is
// nearest to the cell's colour plus the error left by earlier cells wins, and
// the error of that choice goes on to the next cell of the serpentine scan
// and to the next row, as in error-diffusion dithering.
#include <cmath>
#include <cstdlib>

#include "app/pixmonde_doc.h"

namespace {

// The three channel rows of one error row set.
struct ErrorRows {
  double* r;
  double* g;
  double* b;
  bool present() const { return r && g && b; }
};

}  // namespace

int CPixmondeDoc::ChooseTileDot(int col, int row) {
  const int d = m_shapeGrid > 0 ? m_shapeGrid : 1;
  const std::size_t dd = std::size_t(d) * d;
  const std::size_t tiles = m_tileMeanR.size() / dd;
  const std::size_t cell = (std::size_t(row) * m_columns + col) * dd;
  auto enabled = [this](std::size_t t) { return t < m_tileEnabled.size() && m_tileEnabled[t] != 0; };

  int result = 0;
  for (std::size_t t = 0; t < tiles; ++t) {
    if (enabled(t)) {
      result = int(t);
      break;
    }
  }
  double best = 765.0;
  double ER = 255, EG = 255, EB = 255;

  const bool evenRow = row % 2 == 0;
  // Even rows read set B and write set A; odd rows the other way round.
  // Missing rows (no dot-picture pass running) read as 0 and take nothing.
  const ErrorRows readRows = evenRow ? ErrorRows{m_errRowB_R, m_errRowB_G, m_errRowB_B}
                                     : ErrorRows{m_errRowA_R, m_errRowA_G, m_errRowA_B};
  const ErrorRows writeRows = evenRow ? ErrorRows{m_errRowA_R, m_errRowA_G, m_errRowA_B}
                                      : ErrorRows{m_errRowB_R, m_errRowB_G, m_errRowB_B};
  const double readR = readRows.present() ? readRows.r[col] : 0.0;
  const double readG = readRows.present() ? readRows.g[col] : 0.0;
  const double readB = readRows.present() ? readRows.b[col] : 0.0;

  for (std::size_t t = 0; t < tiles; ++t) {
    if (!enabled(t)) continue;
    const double eR = m_cellMeanR[cell] - m_tileMeanR[t * dd] + readR + m_carryR;
    const double eG = m_cellMeanG[cell] - m_tileMeanG[t * dd] + readG + m_carryG;
    const double eB = m_cellMeanB[cell] - m_tileMeanB[t * dd] + readB + m_carryB;
    const int distance = std::abs(int(eR)) + std::abs(int(eG)) + std::abs(int(eB));
    if (distance < best) {
      best = distance;
      result = int(t);
      ER = eR;
      EG = eG;
      EB = eB;
    }
  }

  const int W = m_diffRight + m_diffBelowRight + m_diffBelow + m_diffBelowLeft;
  if (W == 0) return result;

  const int P = m_diffusionStrength;
  if (row == 0) {
    m_carryR = P * ER * 0.01;
    m_carryG = P * EG * 0.01;
    m_carryB = P * EB * 0.01;
  } else {
    m_carryR = P * (m_diffRight * ER / W) * 0.01;
    m_carryG = P * (m_diffRight * EG / W) * 0.01;
    m_carryB = P * (m_diffRight * EB / W) * 0.01;
  }

  if (writeRows.present()) {
    auto spread = [&](int w, int at) {
      writeRows.r[at] += P * (w * ER / W) * 0.01;
      writeRows.g[at] += P * (w * EG / W) * 0.01;
      writeRows.b[at] += P * (w * EB / W) * 0.01;
    };
    // Right and below-right point ahead in the scan, below-left behind it.
    const int ahead = evenRow ? col + 1 : col - 1;
    const int behind = evenRow ? col - 1 : col + 1;
    spread(m_diffBelow, col);
    if (behind >= 0 && behind <= m_columns - 1) spread(m_diffBelowLeft, behind);
    if (ahead >= 0 && ahead <= m_columns - 1) spread(m_diffBelowRight, ahead);
  }
  if (readRows.present()) {
    readRows.r[col] = 0.0;
    readRows.g[col] = 0.0;
    readRows.b[col] = 0.0;
  }
  return result;
}
