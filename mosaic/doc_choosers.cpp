// Tile choosers of the high-quality build: for one cell, a distance per tile
// from the d × d block features with randomly varied channel weights, a
// threshold adapted from the mean of the distances below it, and among the
// latest candidates the tile used least so far.
#include <cmath>
#include <cstdlib>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"

namespace {

// Distance given to tiles that take no part in a call.
constexpr double kOutDistance = 765.0;

// Defensive bound on the threshold search; real runs stop within a few
// iterations, this only guarantees the search can never spin for ever.
constexpr int kMaxThresholdRounds = 1000;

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

// The three channel weights; all three 0 count as equal weights so that the
// distances stay finite and comparable.
void Weights(const CPixmondeDoc& doc, int& w1, int& w2, int& w3) {
  w1 = doc.m_weight1;
  w2 = doc.m_weight2;
  w3 = doc.m_weight3;
  if (w1 == 0 && w2 == 0 && w3 == 0) w1 = w2 = w3 = 1;
}

// The three per-channel block values of one cell (means, or hue, saturation
// and brightness of the means).
struct CellBlocks {
  std::vector<double> a, b, c;
};

CellBlocks CellMeans(const CPixmondeDoc& doc, int col, int row) {
  const int dd = BlockCount(doc);
  const std::size_t base = (std::size_t(row) * doc.m_columns + col) * dd;
  CellBlocks cell;
  for (int k = 0; k < dd; ++k) {
    cell.a.push_back(doc.m_cellMeanR[base + k]);
    cell.b.push_back(doc.m_cellMeanG[base + k]);
    cell.c.push_back(doc.m_cellMeanB[base + k]);
  }
  return cell;
}

CellBlocks CellHsb(const CPixmondeDoc& doc, int col, int row) {
  const CellBlocks means = CellMeans(doc, col, row);
  CellBlocks cell;
  for (std::size_t k = 0; k < means.a.size(); ++k) {
    cell.a.push_back(CZvImage::CalcHue(means.a[k], means.b[k], means.c[k]));
    cell.b.push_back(CZvImage::CalcSaturation(means.a[k], means.b[k], means.c[k]));
    cell.c.push_back(CZvImage::CalcBrightness(means.a[k], means.b[k], means.c[k]));
  }
  return cell;
}

// Fills m_distances: kOutDistance (and no draws) for tiles that do not take
// part, otherwise the weighted block difference with three fresh draws.
template <class TakesPart>
void ComputeDistances(CPixmondeDoc& doc, const CellBlocks& cell, const std::vector<double>& fa,
                      const std::vector<double>& fb, const std::vector<double>& fc, TakesPart takesPart) {
  const int dd = BlockCount(doc);
  const std::size_t tiles = fa.size() / dd;
  // A spread below 1 would leave the modulo without a divisor.
  const int s = doc.m_scatter > 0 ? doc.m_scatter : 1;
  int W1, W2, W3;
  Weights(doc, W1, W2, W3);
  doc.m_distances.clear();
  for (std::size_t t = 0; t < tiles; ++t) {
    if (!takesPart(int(t))) {
      doc.m_distances.push_back(kOutDistance);
      continue;
    }
    double SR = 0.0, SG = 0.0, SB = 0.0;
    for (int k = 0; k < dd; ++k) {
      SR += std::fabs(cell.a[k] - fa[t * dd + k]);
      SG += std::fabs(cell.b[k] - fb[t * dd + k]);
      SB += std::fabs(cell.c[k] - fc[t * dd + k]);
    }
    const int r1 = crt::rand();
    const int r2 = crt::rand();
    const int r3 = crt::rand();
    const int w1 = r1 % s - s + 100;
    const int w2 = r2 % s - s + 100;
    const int w3 = r3 % s - s + 100;
    const double distance = (double(W1 * w1) * SR / dd + double(W2 * w2) * SG / dd + double(W3 * w3) * SB / dd) /
                            double(W1 * w1 + W2 * w2 + W3 * w3);
    doc.m_distances.push_back(distance);
  }
}

// The candidate threshold: each round counts the distances below T and adds
// them to a running sum that is never reset; the threshold before the last
// round is the one candidates must stay under.
double CandidateThreshold(const std::vector<double>& distances, int wanted) {
  double T = 255.0, C = 255.0, s = 0.0;
  int p = 0;
  // The distances below the last threshold, in index order. When the next
  // threshold is not higher, the distances below it are all among them, and
  // summing these alone adds the same values in the same order.
  thread_local std::vector<double> below;
  bool narrowed = false;
  double lastT = 0.0;
  for (int round = 0; round < kMaxThresholdRounds; ++round) {
    if (!narrowed || !(T <= lastT)) below.assign(distances.begin(), distances.end());
    std::size_t kept = 0;
    int n = 0;
    for (std::size_t i = 0; i < below.size(); ++i) {
      const double distance = below[i];
      if (distance < T) {
        ++n;
        s += distance;
        below[kept++] = distance;
      }
    }
    below.resize(kept);
    narrowed = true;
    lastT = T;
    if (n == 0) break;  // nothing below T: keep C, never divide by zero
    s = s / n;
    if (n <= wanted || n == p) break;
    p = n;
    C = T;
    T = s;
  }
  return C;
}

// Lowest-distance enabled tile (lowest index on ties; a distance that is not
// a number counts as the farthest), or -1 when no tile is enabled.
int NearestEnabledTile(const CPixmondeDoc& doc) {
  int best = -1;
  for (std::size_t t = 0; t < doc.m_distances.size(); ++t) {
    if (!TileEnabled(doc, int(t))) continue;
    const double distance = doc.m_distances[t];
    if (best < 0 || (!std::isnan(distance) && !(distance >= doc.m_distances[best]))) best = int(t);
  }
  return best;
}

// Steps shared by the three choosers once m_distances is filled: the
// threshold, the scan that appends candidates, and the least-used pick among
// the last `wanted` candidates.
int PickCandidate(CPixmondeDoc& doc, int wanted) {
  if (wanted < 1) wanted = 1;
  const double C = CandidateThreshold(doc.m_distances, wanted);
  const int tiles = int(doc.m_distances.size());
  const bool downward = crt::rand() % 2 == 0;
  int appended = 0;
  for (int i = 0; i < tiles && appended < wanted; ++i) {
    const int t = downward ? tiles - 1 - i : i;
    if (doc.m_distances[t] < C) {
      doc.m_candidates.push_back(t);
      ++appended;
    }
  }
  const int size = int(doc.m_candidates.size());
  int first = size - wanted;
  if (first < 0) {
    // The window reaches before the first candidate of the build.
    if (appended == 0) return NearestEnabledTile(doc);
    first = 0;
  }
  // A tile disabled after it became a candidate (its temporary failed to
  // load) is passed over, so a retry cannot get the same broken tile back.
  int picked = -1;
  for (int i = first; i < size; ++i) {
    const int t = doc.m_candidates[i];
    if (!TileEnabled(doc, t)) continue;
    if (picked < 0 || TileUses(doc, t) < TileUses(doc, picked)) picked = t;
  }
  return picked >= 0 ? picked : NearestEnabledTile(doc);
}

// N' and S' grow from 1 at the first cell to about N and S at the last.
int Ramp(int value, int step, int cells) {
  if (cells <= 0) return 1;
  return int(std::floor(double(value) * step / cells)) + 1;
}

// The ramped choosers: candidate count and spread grow with the cell's place
// in the processing order and are put back before the pick is returned.
int ChooseRamped(CPixmondeDoc& doc, int step, int cells, const CellBlocks& cell, const std::vector<double>& f1,
                 const std::vector<double>& f2, const std::vector<double>& f3) {
  const int savedCount = doc.m_candidateCount;
  const int savedScatter = doc.m_scatter;
  doc.m_candidateCount = Ramp(savedCount, step, cells);
  doc.m_scatter = Ramp(savedScatter, step, cells);
  ComputeDistances(doc, cell, f1, f2, f3, [&doc](int t) { return TileEnabled(doc, t); });
  const int picked = PickCandidate(doc, doc.m_candidateCount);
  doc.m_candidateCount = savedCount;
  doc.m_scatter = savedScatter;
  return picked;
}

}  // namespace

int CPixmondeDoc::ChooseTileRGB(int col, int row, int step, int cells) {
  return ChooseRamped(*this, step, cells, CellMeans(*this, col, row), m_tileMeanR, m_tileMeanG, m_tileMeanB);
}

int CPixmondeDoc::ChooseTileHSB(int col, int row, int step, int cells) {
  // Hue differences are plain differences in degrees, without wrapping.
  return ChooseRamped(*this, step, cells, CellHsb(*this, col, row), m_tileHue, m_tileSaturation,
                      m_tileBrightness);
}

int CPixmondeDoc::ChooseTileLimited(int col, int row, int limit) {
  ComputeDistances(*this, CellMeans(*this, col, row), m_tileMeanR, m_tileMeanG, m_tileMeanB,
                   [this, limit](int t) { return TileEnabled(*this, t) && TileUses(*this, t) < limit; });
  return PickCandidate(*this, m_candidateCount);
}
