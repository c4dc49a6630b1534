// Tile choosers of the high-quality build: for one cell, a distance per tile
// from the d × d block features with randomly varied channel weights, a
// threshold adapted from the mean of the distances below it, and among the
// latest candidates the tile used least so far. The draws are in
// mosaic/chooser_draws.*; the pick is here.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "mosaic/chooser_draws.h"
#include "platform/crt_rand.h"

namespace {

int BlockCount(const CPixmondeDoc& doc) {
  const int d = doc.m_shapeGrid > 0 ? doc.m_shapeGrid : 1;
  return d * d;
}

bool TileEnabled(const CPixmondeDoc& doc, int t) {
  return t >= 0 && std::size_t(t) < doc.m_tileEnabled.size() && doc.m_tileEnabled[t] != 0;
}

int TileUses(const CPixmondeDoc& doc, int t) {
  return t >= 0 && std::size_t(t) < doc.m_tileUseCounts.size() ? doc.m_tileUseCounts[t] : 0;
}

// The shared generator as the draws' source.
struct SharedDraw {
  int operator()() const { return crt::rand(); }
};

}  // namespace

zv::RampedLists CPixmondeDoc::RampedChooserLists(int cells, bool hsb) const {
  zv::RampedLists lists;
  lists.blocks = BlockCount(*this);
  lists.columns = m_columns;
  lists.cells = cells;
  lists.candidateCount = m_candidateCount;
  lists.scatter = m_scatter;
  // All three weights 0 count as equal weights so that the distances stay
  // finite and comparable.
  const bool none = m_weight1 == 0 && m_weight2 == 0 && m_weight3 == 0;
  lists.weight1 = none ? 1 : m_weight1;
  lists.weight2 = none ? 1 : m_weight2;
  lists.weight3 = none ? 1 : m_weight3;
  lists.hsb = hsb;
  lists.cellR = &m_cellMeanR;
  lists.cellG = &m_cellMeanG;
  lists.cellB = &m_cellMeanB;
  lists.tile1 = lists.hsb ? &m_tileHue : &m_tileMeanR;
  lists.tile2 = lists.hsb ? &m_tileSaturation : &m_tileMeanG;
  lists.tile3 = lists.hsb ? &m_tileBrightness : &m_tileMeanB;
  lists.enabled = &m_tileEnabled;
  return lists;
}

int CPixmondeDoc::PickAmongCandidates(int appended, int wanted, int nearest) {
  auto nearestEnabled = [&] {
    return nearest != zv::ChooserDraws::kNotFound ? nearest : zv::NearestEnabledTile(m_distances, m_tileEnabled);
  };
  if (wanted < 1) wanted = 1;
  const int size = int(m_candidates.size());
  int first = size - wanted;
  if (first < 0) {
    // The window reaches before the first candidate of the build.
    if (appended == 0) return nearestEnabled();
    first = 0;
  }
  // A tile disabled after it became a candidate (its temporary failed to
  // load) is passed over, so a retry cannot get the same broken tile back.
  int picked = -1;
  for (int i = first; i < size; ++i) {
    const int t = m_candidates[std::size_t(i)];
    if (!TileEnabled(*this, t)) continue;
    if (picked < 0 || TileUses(*this, t) < TileUses(*this, picked)) picked = t;
  }
  return picked >= 0 ? picked : nearestEnabled();
}

int CPixmondeDoc::PickDrawn(zv::ChooserDraws& draws) {
  if (!draws.distances.empty() || draws.nearest == zv::ChooserDraws::kNotFound) m_distances.swap(draws.distances);
  m_candidates.insert(m_candidates.end(), draws.appended.begin(), draws.appended.end());
  return PickAmongCandidates(int(draws.appended.size()), draws.wanted, draws.nearest);
}

int CPixmondeDoc::ChooseRamped(int col, int row, int step, int cells, bool hsb) {
  // N′ and S′ stand for N and S during the call only: the draws take them as
  // arguments, and the settings themselves are never changed.
  const zv::RampedLists lists = RampedChooserLists(cells, hsb);
  SharedDraw draw;
  zv::ChooserDraws draws;
  zv::DrawRamped(lists, col, row, step, draw, draws);
  return PickDrawn(draws);
}

int CPixmondeDoc::ChooseTileRGB(int col, int row, int step, int cells) {
  return ChooseRamped(col, row, step, cells, false);
}

int CPixmondeDoc::ChooseTileHSB(int col, int row, int step, int cells) {
  // Hue differences are plain differences in degrees, without wrapping.
  return ChooseRamped(col, row, step, cells, true);
}

int CPixmondeDoc::ChooseTileLimited(int col, int row, int limit) {
  const zv::RampedLists lists = RampedChooserLists(0, false);
  const zv::CellBlocks cell = zv::CellBlockMeans(lists, col, row);
  SharedDraw draw;
  zv::ChooserDraws draws;
  draws.wanted = std::max(m_candidateCount, 1);
  zv::ComputeDistances(cell, m_tileMeanR, m_tileMeanG, m_tileMeanB, lists.blocks, m_scatter, lists.weight1,
                       lists.weight2, lists.weight3,
                       [this, limit](int t) { return TileEnabled(*this, t) && TileUses(*this, t) < limit; }, draw,
                       draws.distances);
  zv::AppendCandidates(draws.distances, draws.wanted, draw, draws.appended);
  return PickDrawn(draws);
}
