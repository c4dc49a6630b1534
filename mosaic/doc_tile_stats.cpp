// Colour statistics of the enabled tiles, used by the background correction:
// the mean of all block means of a channel, and the largest and smallest
// per-tile mean of a channel.
#include "app/pixmonde_doc.h"

namespace {

int Blocks(const CPixmondeDoc& doc) {
  const int d = doc.m_shapeGrid > 0 ? doc.m_shapeGrid : 1;
  return d * d;
}

bool Enabled(const CPixmondeDoc& doc, std::size_t t) {
  return t < doc.m_tileEnabled.size() && doc.m_tileEnabled[t] != 0;
}

// Sum of all block means of the enabled tiles over the count of values summed
// (0 when nothing was summed).
double MeanOfBlocks(const CPixmondeDoc& doc, const std::vector<double>& values) {
  const std::size_t dd = std::size_t(Blocks(doc));
  const std::size_t tiles = values.size() / dd;
  double sum = 0.0;
  int count = 0;
  for (std::size_t t = 0; t < tiles; ++t) {
    if (!Enabled(doc, t)) continue;
    for (std::size_t k = 0; k < dd; ++k) {
      sum += values[t * dd + k];
      ++count;
    }
  }
  return count > 0 ? sum / count : 0.0;
}

// The mean of one tile's d² block means.
double TileMean(const std::vector<double>& values, std::size_t t, std::size_t dd) {
  double sum = 0.0;
  for (std::size_t k = 0; k < dd; ++k) sum += values[t * dd + k];
  return sum / double(dd);
}

double Extreme(const CPixmondeDoc& doc, const std::vector<double>& values, bool largest) {
  const std::size_t dd = std::size_t(Blocks(doc));
  const std::size_t tiles = values.size() / dd;
  double result = largest ? 0.0 : 255.0;
  for (std::size_t t = 0; t < tiles; ++t) {
    if (!Enabled(doc, t)) continue;
    const double mean = TileMean(values, t, dd);
    if (largest ? mean > result : mean < result) result = mean;
  }
  return result;
}

}  // namespace

double CPixmondeDoc::GetTileMeanR() const { return MeanOfBlocks(*this, m_tileMeanR); }
double CPixmondeDoc::GetTileMeanG() const { return MeanOfBlocks(*this, m_tileMeanG); }
double CPixmondeDoc::GetTileMeanB() const { return MeanOfBlocks(*this, m_tileMeanB); }
double CPixmondeDoc::GetTileMaxR() const { return Extreme(*this, m_tileMeanR, true); }
double CPixmondeDoc::GetTileMinR() const { return Extreme(*this, m_tileMeanR, false); }
double CPixmondeDoc::GetTileMaxG() const { return Extreme(*this, m_tileMeanG, true); }
double CPixmondeDoc::GetTileMinG() const { return Extreme(*this, m_tileMeanG, false); }
double CPixmondeDoc::GetTileMaxB() const { return Extreme(*this, m_tileMeanB, true); }
double CPixmondeDoc::GetTileMinB() const { return Extreme(*this, m_tileMeanB, false); }
