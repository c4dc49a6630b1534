#include "mosaic/chooser_draws.h"

#include "image/zv_image.h"

namespace zv {

namespace {

// Defensive bound on the threshold search; real runs stop within a few
// iterations, this only guarantees the search can never spin for ever.
constexpr int kMaxThresholdRounds = 1000;

}  // namespace

CellBlocks CellBlockMeans(const RampedLists& lists, int col, int row) {
  const int dd = lists.blocks;
  const std::size_t base = (std::size_t(row) * lists.columns + col) * dd;
  CellBlocks cell;
  cell.a.reserve(std::size_t(dd));
  cell.b.reserve(std::size_t(dd));
  cell.c.reserve(std::size_t(dd));
  for (int k = 0; k < dd; ++k) {
    cell.a.push_back((*lists.cellR)[base + k]);
    cell.b.push_back((*lists.cellG)[base + k]);
    cell.c.push_back((*lists.cellB)[base + k]);
  }
  return cell;
}

CellBlocks CellBlockHsb(const RampedLists& lists, int col, int row) {
  const CellBlocks means = CellBlockMeans(lists, col, row);
  CellBlocks cell;
  for (std::size_t k = 0; k < means.a.size(); ++k) {
    cell.a.push_back(CZvImage::CalcHue(means.a[k], means.b[k], means.c[k]));
    cell.b.push_back(CZvImage::CalcSaturation(means.a[k], means.b[k], means.c[k]));
    cell.c.push_back(CZvImage::CalcBrightness(means.a[k], means.b[k], means.c[k]));
  }
  return cell;
}

int NearestEnabledTile(const std::vector<double>& distances, const std::vector<int>& enabled) {
  int best = -1;
  for (std::size_t t = 0; t < distances.size(); ++t) {
    if (t >= enabled.size() || enabled[t] == 0) continue;
    const double distance = distances[t];
    if (best < 0 || (!std::isnan(distance) && !(distance >= distances[std::size_t(best)]))) best = int(t);
  }
  return best;
}

int Ramp(int value, int step, int cells) {
  if (cells <= 0) return 1;
  return int(std::floor(double(value) * step / cells)) + 1;
}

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
    // Without branches: a distance not below T is written and passed over,
    // and adds 0.0, which leaves s as it is (s is never -0.0: it starts at
    // +0.0 and only sums and their quotients by counts come into it).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < below.size(); ++i) {
      const double distance = below[i];
      const bool in = distance < T;
      below[kept] = distance;
      kept += in ? 1 : 0;
      s += in ? distance : 0.0;
    }
    const int n = int(kept);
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

}  // namespace zv
