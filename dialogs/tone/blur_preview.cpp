/*
 * Filters behind the blur and related previews. A region is unpacked into blue, green, red ints,
 * and a kernel's non-zero weights are precomputed as offsets from the window's centre. The
 * convolutions write only inner pixels whose whole window lies in the region, leaving a white band
 * of half the kernel size around them. There is also a separable Gaussian that renormalises at the
 * edges, and a maximum/minimum filter that builds its shape from row runs and reuses
 * sliding-window results. Builders for sharpen, motion-blur and line kernels finish the set.
 */
#include "dialogs/tone/blur_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zv {
namespace {

// The region as three ints a pixel (blue, green, red), row by row from the top.
std::vector<int> Values(const PreviewImage& region) {
  // Three ints a pixel, so a kernel offset is a fixed multiple of 3 and the channel order is blue,
  // green, red.
  std::vector<int> v(region.pixels.size() * 3);
  for (std::size_t i = 0; i < region.pixels.size(); ++i) {
    v[3 * i] = qBlue(region.pixels[i]);
    v[3 * i + 1] = qGreen(region.pixels[i]);
    v[3 * i + 2] = qRed(region.pixels[i]);
  }
  return v;
}

PreviewImage FromValues(int width, int height, const std::vector<int>& v) {
  PreviewImage out(width, height);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    // Clamped here because a sum divided by the divisor can leave 0..255, for example with
    // negative sharpen weights.
    const auto c = [&](int k) { return std::clamp(v[3 * i + k], 0, 255); };
    out.pixels[i] = qRgb(c(2), c(1), c(0));
  }
  return out;
}

bool Usable(const std::vector<short>& kernel, int size, int divisor) {
  // An odd size gives the window a centre, and the kernel must hold exactly size × size weights.
  return divisor != 0 && size >= 1 && size % 2 == 1 && kernel.size() == std::size_t(size) * size;
}

// The kernel's non-zero weights with their offsets in the value array of a
// region w wide, from the window's centre.
struct Taps {
  std::vector<std::ptrdiff_t> offsets;
  std::vector<int> weights;
  Taps(const std::vector<short>& kernel, int size, int w) {
    const int h = (size - 1) / 2;
    for (int r = 0; r < size; ++r)
      for (int c = 0; c < size; ++c)
        if (const short k = kernel[std::size_t(r) * size + c]; k != 0) {
          // Example with size 3 and width 10: the tap at r = 0, c = 0 has offset (−1 × 10 − 1) × 3
          // = −33.
          offsets.push_back((std::ptrdiff_t(r - h) * w + (c - h)) * 3);
          weights.push_back(k);
        }
  }
  // Σ kernel × window for the three channels of the pixel at v[at], from 0.
  void Sums(const int* v, std::size_t at, int sum[3]) const {
    int s0 = 0, s1 = 0, s2 = 0;
    const int* centre = v + at;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const int* p = centre + offsets[i];
      const int k = weights[i];
      s0 += k * p[0];
      s1 += k * p[1];
      s2 += k * p[2];
    }
    sum[0] = s0, sum[1] = s1, sum[2] = s2;
  }
};

// Every inner pixel through value(at, channelSums, outThree); the band
// stays white.
template <class Fn>
PreviewImage Inner(const PreviewImage& region, const std::vector<short>& kernel, int size,
                   const PreviewRowDone& rowDone, const std::vector<int>& v, Fn value) {
  const int w = region.width, hgt = region.height, h = (size - 1) / 2;
  const Taps taps(kernel, size, w);
  // Starting at 255 makes the uncovered band white.
  std::vector<int> out(std::size_t(w) * hgt * 3, 255);
  // Only rows and columns from h to the far edge minus h are visited, so every tap stays inside. A
  // region thinner than size has no inner rows and stays all white.
  for (int y = h; y < hgt - h; ++y) {
    for (int x = h; x < w - h; ++x) {
      const std::size_t at = (std::size_t(y) * w + x) * 3;
      int sum[3];
      taps.Sums(v.data(), at, sum);
      for (int c = 0; c < 3; ++c) out[at + c] = value(at + c, sum[c]);
    }
    // Called once per inner row, hgt − 2h times in all.
    if (rowDone) rowDone();
  }
  return FromValues(w, hgt, out);
}

}  // namespace

PreviewImage PreviewConvolve(const PreviewImage& region, const std::vector<short>& kernel, int size, int divisor,
                             const PreviewRowDone& rowDone) {
  if (!Usable(kernel, size, divisor)) return region;
  const std::vector<int> v = Values(region);
  // Integer division truncates toward zero; FromValues does the clamping.
  return Inner(region, kernel, size, rowDone, v, [divisor](std::size_t, int sum) { return sum / divisor; });
}

PreviewImage PreviewConvolvePasses(const PreviewImage& region, const std::vector<short>& kernel, int size,
                                   int divisor, int passes, const PreviewRowDone& rowDone) {
  if (!Usable(kernel, size, divisor)) return region;
  const int w = region.width, hgt = region.height, h = (size - 1) / 2;
  std::vector<int> v = Values(region);
  std::vector<int> out(v.size(), 255);
  const Taps taps(kernel, size, w);
  // rowDone runs at the start of each inner row of each pass, passes × (hgt − 2h) times in all.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = h; y < hgt - h; ++y) {
      if (rowDone) rowDone();
      for (int x = h; x < w - h; ++x) {
        const std::size_t at = (std::size_t(y) * w + x) * 3;
        int sum[3];
        taps.Sums(v.data(), at, sum);
        for (int c = 0; c < 3; ++c) {
          // Clamped within the pass so that the next pass reads values in 0..255.
          const int value = std::clamp(sum[c] / divisor, 0, 255);
          out[at + c] = value;
          // Written back into v at once, so pixels later in the same pass already read the
          // filtered values of earlier ones, and each pass continues from the last.
          v[at + c] = value;
        }
      }
    }
  return FromValues(w, hgt, out);
}

PreviewImage PreviewGaussian(const PreviewImage& region, double sigma) {
  if (!(sigma > 0)) return region;
  const int w = region.width, hgt = region.height;
  // Reach is 3σ truncated: σ = 3 gives reach 9 and 19 weights.
  const int reach = static_cast<int>(3 * sigma);
  std::vector<double> weight(std::size_t(reach) * 2 + 1);
  // The weights are not normalised here. Each sum is divided by the total of the weights actually
  // used, so at an edge the window shrinks rather than reading outside; k = 0 is always inside, so
  // the total is never zero.
  for (int k = -reach; k <= reach; ++k) weight[std::size_t(k + reach)] = std::exp(-double(k * k) / (2 * sigma * sigma));
  std::vector<int> a = Values(region), b(a.size());
  const auto pass = [&](bool across) {
    for (int y = 0; y < hgt; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          double sum = 0, total = 0;
          for (int k = -reach; k <= reach; ++k) {
            const int xx = across ? x + k : x, yy = across ? y : y + k;
            if (xx < 0 || xx >= w || yy < 0 || yy >= hgt) continue;
            const double wk = weight[std::size_t(k + reach)];
            sum += wk * a[(std::size_t(yy) * w + xx) * 3 + c];
            total += wk;
          }
          const double v = sum / total;
          b[(std::size_t(y) * w + x) * 3 + c] = v > 255 ? 255 : (v < 0 ? 0 : static_cast<int>(v));
        }
  };
  // Horizontal pass into b; b is copied into a, and the vertical pass writes b again.
  pass(true);
  a = b;
  pass(false);
  return FromValues(w, hgt, b);
}

PreviewImage PreviewMaxMin(const PreviewImage& region, bool maximum, int radius, int shape) {
  const int w = region.width, hgt = region.height;
  if (w <= 0 || hgt <= 0) return region;
  // A negative radius acts as 0, which keeps only the centre.
  const int r = std::max(radius, 0);
  const auto kept = [shape, r](int dx, int dy) {
    switch (shape) {
      // Shape 0 is a disc and 1 the full square; 2 is a diamond, 3 a row, 4 a column, and 5 and 6
      // single diagonals. 7 is a cross and 8 both diagonals; any other shape keeps only the
      // centre.
      case 0: return dx * dx + dy * dy <= r * r;
      case 1: return true;
      case 2: return std::abs(dx) + std::abs(dy) <= r;
      case 3: return dy == 0;
      case 4: return dx == 0;
      case 5: return dy == -dx;
      case 6: return dy == dx;
      case 7: return dx == 0 || dy == 0;
      case 8: return std::abs(dx) == std::abs(dy);
      default: return dx == 0 && dy == 0;
    }
  };
  // The shape as runs of offsets along a row: (dy, first dx, length).
  struct Run {
    int dy, dx, length;
  };
  std::vector<Run> runs;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      if (!kept(dx, dy)) continue;
      // Neighbouring kept offsets in one row join into a run. With r = 2, the diamond gives runs
      // of 1, 3, 5, 3 and 1; shape 8 gives one run of 1 in the middle row and two runs of 1 in
      // each of the others.
      if (!runs.empty() && runs.back().dy == dy && runs.back().dx + runs.back().length == dx) ++runs.back().length;
      else runs.push_back({dy, dx, 1});
    }
  // A pixel outside the region never wins: it counts as the start value.
  const int neutral = maximum ? 0 : 255;
  const auto better = [maximum](int a, int b) { return maximum ? std::max(a, b) : std::min(a, b); };
  // For each run length L, the best of every L consecutive values of every
  // row, for the starts −r .. w − 1 (padded with the neutral value).
  const int pad = r;
  const int span = w + 2 * pad;
  std::vector<int> lengths;
  for (const Run& run : runs)
    if (std::find(lengths.begin(), lengths.end(), run.length) == lengths.end()) lengths.push_back(run.length);
  // r neutral values pad each side of a row, so a run starting at x + dx never needs a bounds
  // check.
  std::vector<int> padded(std::size_t(span) * 3 * hgt, neutral);
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb q = region.At(x, y);
      int* p = &padded[(std::size_t(y) * span + x + pad) * 3];
      p[0] = qBlue(q), p[1] = qGreen(q), p[2] = qRed(q);
    }
  // Built up one length at a time: the window of L is that of L − 1 and
  // the value after it.
  std::vector<std::vector<int>> windows(lengths.size());
  const int longest = *std::max_element(lengths.begin(), lengths.end());
  std::vector<int> current = padded;
  // After step L, entry i holds the best of the values at i, i + 3, …, i + (L − 1) × 3, which is
  // the window of L pixels from that start in one channel. Each step adds one comparison per
  // value.
  for (int L = 1; L <= longest; ++L) {
    if (L > 1)
      for (int y = 0; y < hgt; ++y) {
        int* cur = &current[std::size_t(y) * span * 3];
        const int* row = &padded[std::size_t(y) * span * 3];
        // The bound keeps to starts whose window fits in the padded row. A run ends at most r
        // right of x, so every start read below has a whole window.
        for (int i = 0; i + (L - 1) * 3 < span * 3; ++i) cur[i] = better(cur[i], row[i + (L - 1) * 3]);
      }
    const auto at = std::find(lengths.begin(), lengths.end(), L);
    // A snapshot is kept only for lengths some run uses.
    if (at != lengths.end()) windows[std::size_t(at - lengths.begin())] = current;
  }
  std::vector<const std::vector<int>*> runTable;
  for (const Run& run : runs)
    runTable.push_back(&windows[std::size_t(std::find(lengths.begin(), lengths.end(), run.length) - lengths.begin())]);
  PreviewImage out(w, hgt);
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      int best[3] = {neutral, neutral, neutral};
      for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const int yy = y + run.dy;
        if (yy < 0 || yy >= hgt) continue;
        // One lookup gives the best of the run's whole row segment; rows outside the region were
        // skipped just above, just as if neutral.
        const int* p = &(*runTable[i])[(std::size_t(yy) * span + x + run.dx + pad) * 3];
        for (int c = 0; c < 3; ++c) best[c] = better(best[c], p[c]);
      }
      // best holds blue, green, red, so best[2] is red.
      out.Set(x, y, best[2], best[1], best[0]);
    }
  return out;
}

PreviewImage PreviewUnsharp(const PreviewImage& region, const std::vector<short>& kernel, int size, int divisor,
                            float amount, const PreviewRowDone& rowDone) {
  if (!Usable(kernel, size, divisor)) return region;
  const std::vector<int> v = Values(region);
  return Inner(region, kernel, size, rowDone, v, [&](std::size_t at, int sum) {
    const int blur = sum / divisor;
    const float value = float(v[at]);
    // This is value + amount × (value − blur): amount 1, value 100 and blur 80 give 120.
    const float sharp = (1 + amount) * value - amount * float(blur);
    // Clamped before the conversion.
    return sharp > 255.0f ? 255 : (!(sharp >= 0.0f) ? 0 : static_cast<int>(sharp));
  });
}

std::vector<short> SharpenKernel(int level) {
  if (level < 1 || level > 5) return {};
  std::vector<short> k(9, -1);
  // With eight −1 neighbours the weights add up to 6 − level.
  k[4] = short(14 - level);
  return k;
}

std::vector<short> MotionBlurKernel(int direction) {
  // Pairs are (row, column) in an 11 × 11 kernel. The centre is not among them, so a pixel becomes
  // the average of taps 5 away, and the divisor equals the tap count.
  static const std::vector<std::vector<std::pair<int, int>>> taps = {
      {{5, 0}, {5, 10}},                          // 水平
      {{0, 5}, {10, 5}},                          // 垂直
      {{0, 0}, {10, 10}},                         // 右斜め
      {{0, 10}, {10, 0}},                         // 左斜め
      {{0, 5}, {5, 0}, {5, 10}, {10, 5}},         // 縦横四方
      {{0, 0}, {0, 10}, {10, 0}, {10, 10}},       // 斜め四方
  };
  if (direction < 0 || direction > 5) return {};
  std::vector<short> k(121, 0);
  for (auto [r, c] : taps[std::size_t(direction)]) k[std::size_t(r) * 11 + c] = 1;
  return k;
}

// 2 for the two-tap directions 0 to 3, 4 for 4 and 5, and 0 otherwise, which Usable rejects.
int MotionBlurDivisor(int direction) { return direction < 0 || direction > 5 ? 0 : (direction < 4 ? 2 : 4); }

std::vector<short> LineKernel(int step) {
  if (step < 1 || step > 9) return {};
  std::vector<short> k(121, 0);
  for (int i = -5; i <= 5; ++i) {
    // round(0.4 × i): 0, 1, 1, 2, 2 for |i| = 1..5, with the sign of i.
    const int q = i < 0 ? -(-i / 2) : i / 2;
    int row = 5, col = 5;
    switch (step) {
      case 1: case 9: col = 5 + i; break;
      case 2: row = 5 - q; col = 5 + i; break;
      case 3: row = 5 - i; col = 5 + i; break;
      case 4: row = 5 - i; col = 5 + q; break;
      case 5: row = 5 + i; break;
      case 6: row = 5 - i; col = 5 - q; break;
      case 7: row = 5 + i; col = 5 + i; break;
      case 8: row = 5 + q; col = 5 + i; break;
    }
    // The weight falls from 8 at the centre to 3 at the ends, and the eleven weights add up to 58.
    // Steps 1 and 9 give the same horizontal line, and step 5 a vertical one.
    k[std::size_t(row) * 11 + col] = short(8 - std::abs(i));
  }
  return k;
}

std::vector<short> RowsReversed(const std::vector<short>& kernel, int size) {
  // Row r moves to size − 1 − r, mirroring the kernel top to bottom: with size 11, row 0 and row
  // 10 swap.
  std::vector<short> out(kernel.size());
  for (int r = 0; r < size; ++r)
    std::copy_n(kernel.begin() + std::ptrdiff_t(r) * size, size, out.begin() + std::ptrdiff_t(size - 1 - r) * size);
  return out;
}

}  // namespace zv
