// The part of the tile choosers that depends only on the build's fixed lists,
// the cell and the random generator: the distance of every tile, the
// candidate threshold and the candidates one call appends. What remains of a
// call, the least-used pick among the latest candidates, reads the use
// counts and the earlier candidates and stays with the cell pass.
//
// The ramped choosers of mode 0 touch nothing else, so the cell pass can draw
// for cells ahead on other threads, each from the generator state at which
// that cell's call starts (every call draws three numbers per enabled tile
// and one more), and get the same distances and candidates.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zv {

// Distance given to tiles that take no part in a call.
constexpr double kOutDistance = 765.0;

// What a ramped chooser call (ChooseTileRGB, ChooseTileHSB) reads besides the
// cell, its step and the generator. The lists are the document's, which the
// cell pass only reads.
struct RampedLists {
  int blocks = 1;  // d²
  int columns = 0;
  int cells = 0;   // n, the number of cells of the pass
  int candidateCount = 1, scatter = 1;  // N and S as set
  int weight1 = 1, weight2 = 1, weight3 = 1;  // never all 0
  bool hsb = false;
  const std::vector<double>* cellR = nullptr;  // cell block means
  const std::vector<double>* cellG = nullptr;
  const std::vector<double>* cellB = nullptr;
  const std::vector<double>* tile1 = nullptr;  // tile features (means, or hue, saturation, brightness)
  const std::vector<double>* tile2 = nullptr;
  const std::vector<double>* tile3 = nullptr;
  const std::vector<int>* enabled = nullptr;
};

// The result of one call's draws.
struct ChooserDraws {
  static constexpr int kNotFound = -2;
  std::vector<double> distances;  // one per tile index (may be left out when nearest is set)
  std::vector<int> appended;      // the candidates this call appends, in order
  int wanted = 1;                 // N′ (mode 1: N)
  int nearest = kNotFound;        // NearestEnabledTile of the distances, when found already
};

// The lowest-distance enabled tile (lowest index on ties; a distance that is
// not a number counts as the farthest), or -1 when no tile is enabled.
int NearestEnabledTile(const std::vector<double>& distances, const std::vector<int>& enabled);

// The three per-channel block values of one cell (means, or hue, saturation
// and brightness of the means).
struct CellBlocks {
  std::vector<double> a, b, c;
};

CellBlocks CellBlockMeans(const RampedLists& lists, int col, int row);
CellBlocks CellBlockHsb(const RampedLists& lists, int col, int row);

// N′ and S′ grow from 1 at the first cell to about N and S at the last.
int Ramp(int value, int step, int cells);

// The candidate threshold: each round counts the distances below T and adds
// them to a running sum that is never reset; the threshold before the last
// round is the one candidates must stay under.
double CandidateThreshold(const std::vector<double>& distances, int wanted);

// Fills distances: kOutDistance (and no draws) for tiles that do not take
// part, otherwise the weighted block difference with three fresh draws.
template <class Draw, class TakesPart>
void ComputeDistances(const CellBlocks& cell, const std::vector<double>& fa, const std::vector<double>& fb,
                      const std::vector<double>& fc, int dd, int scatter, int W1, int W2, int W3,
                      TakesPart takesPart, Draw& draw, std::vector<double>& distances) {
  const std::size_t tiles = fa.size() / std::size_t(dd);
  // A spread below 1 would leave the modulo without a divisor.
  const int s = scatter > 0 ? scatter : 1;
  distances.clear();
  distances.reserve(tiles);
  for (std::size_t t = 0; t < tiles; ++t) {
    if (!takesPart(int(t))) {
      distances.push_back(kOutDistance);
      continue;
    }
    double SR = 0.0, SG = 0.0, SB = 0.0;
    for (int k = 0; k < dd; ++k) {
      SR += std::fabs(cell.a[k] - fa[t * dd + k]);
      SG += std::fabs(cell.b[k] - fb[t * dd + k]);
      SB += std::fabs(cell.c[k] - fc[t * dd + k]);
    }
    const int r1 = draw();
    const int r2 = draw();
    const int r3 = draw();
    const int w1 = r1 % s - s + 100;
    const int w2 = r2 % s - s + 100;
    const int w3 = r3 % s - s + 100;
    const double distance = (double(W1 * w1) * SR / dd + double(W2 * w2) * SG / dd + double(W3 * w3) * SB / dd) /
                            double(W1 * w1 + W2 * w2 + W3 * w3);
    distances.push_back(distance);
  }
}

// r % s for 0 <= r and s >= 1 without a division (Lemire's remainder by
// multiplication; exact for every 32-bit r and s).
class Remainder {
 public:
  explicit Remainder(unsigned int s) : s_(s), m_(~0ULL / s + 1) {}
  unsigned int operator()(unsigned int r) const {
    const unsigned long long low = m_ * r;
    return (unsigned int)(((unsigned __int128)low * s_) >> 64);
  }

 private:
  unsigned long long s_, m_;
};

// ComputeDistances in three passes over the tiles: the block sums, then the
// draws (in the same order), then the weighted means. Each tile's terms are
// added, multiplied and divided in the same order, so the distances and the
// generator come out the same; the passes keep the sums in registers and let
// the last pass work on several tiles at once.
template <class Draw, class TakesPart>
void ComputeDistancesInPasses(const CellBlocks& cell, const std::vector<double>& fa, const std::vector<double>& fb,
                              const std::vector<double>& fc, int dd, int scatter, int W1, int W2, int W3,
                              TakesPart takesPart, Draw& draw, std::vector<double>& distances) {
  const std::size_t tiles = fa.size() / std::size_t(dd);
  const int s = scatter > 0 ? scatter : 1;
  thread_local std::vector<double> sums;
  thread_local std::vector<int> factors;
  thread_local std::vector<char> part;
  sums.resize(tiles * 3);
  factors.resize(tiles * 3);
  part.resize(tiles);
  for (std::size_t t = 0; t < tiles; ++t) {
    double SR = 0.0, SG = 0.0, SB = 0.0;
    const double* a = fa.data() + t * dd;
    const double* b = fb.data() + t * dd;
    const double* c = fc.data() + t * dd;
    for (int k = 0; k < dd; ++k) {
      SR += std::fabs(cell.a[k] - a[k]);
      SG += std::fabs(cell.b[k] - b[k]);
      SB += std::fabs(cell.c[k] - c[k]);
    }
    sums[3 * t] = SR;
    sums[3 * t + 1] = SG;
    sums[3 * t + 2] = SB;
  }
  const Remainder remainder{(unsigned int)s};
  for (std::size_t t = 0; t < tiles; ++t) {
    part[t] = takesPart(int(t)) ? 1 : 0;
    // A tile that takes no part draws nothing; its factors 0 and divisor 1
    // only keep its unused arithmetic harmless.
    for (int i = 0; i < 3; ++i) factors[3 * t + i] = part[t] ? int(remainder((unsigned int)draw())) - s + 100 : 0;
  }
  distances.resize(tiles);
  for (std::size_t t = 0; t < tiles; ++t) {
    const int w1 = factors[3 * t], w2 = factors[3 * t + 1], w3 = factors[3 * t + 2];
    const double divisor = part[t] ? double(W1 * w1 + W2 * w2 + W3 * w3) : 1.0;
    const double distance = (double(W1 * w1) * sums[3 * t] / dd + double(W2 * w2) * sums[3 * t + 1] / dd +
                             double(W3 * w3) * sums[3 * t + 2] / dd) /
                            divisor;
    distances[t] = part[t] ? distance : kOutDistance;
  }
}

// The threshold, one draw for the scan direction, and the scan that appends
// up to `wanted` tiles below the threshold.
template <class Draw>
void AppendCandidates(const std::vector<double>& distances, int wanted, Draw& draw, std::vector<int>& appended) {
  const double C = CandidateThreshold(distances, wanted);
  const int tiles = int(distances.size());
  const bool downward = draw() % 2 == 0;
  int count = 0;
  for (int i = 0; i < tiles && count < wanted; ++i) {
    const int t = downward ? tiles - 1 - i : i;
    if (distances[std::size_t(t)] < C) {
      appended.push_back(t);
      ++count;
    }
  }
}

// The draws of one ramped chooser call for the cell (col, row) at step.
template <class Draw>
void DrawRamped(const RampedLists& lists, int col, int row, int step, Draw& draw, ChooserDraws& out) {
  const int wanted = std::max(Ramp(lists.candidateCount, step, lists.cells), 1);
  const int scatter = Ramp(lists.scatter, step, lists.cells);
  const CellBlocks cell = lists.hsb ? CellBlockHsb(lists, col, row) : CellBlockMeans(lists, col, row);
  const std::vector<int>& enabled = *lists.enabled;
  auto takesPart = [&enabled](int t) { return t >= 0 && std::size_t(t) < enabled.size() && enabled[std::size_t(t)] != 0; };
  ComputeDistancesInPasses(cell, *lists.tile1, *lists.tile2, *lists.tile3, lists.blocks, scatter, lists.weight1,
                           lists.weight2, lists.weight3, takesPart, draw, out.distances);
  out.appended.clear();
  out.wanted = wanted;
  AppendCandidates(out.distances, wanted, draw, out.appended);
}

}  // namespace zv
