#include "effects/core/error_diffusion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/core/luma.h"
#include "platform/row_step.h"

namespace zv::fx {

namespace {

constexpr double kOneIn48 = 0.020833333333333332;

double ErrorLuma(const BYTE* p) { return LumaGRB(p[2], p[1], p[0]); }

// Three rows of neighbour errors (rows y − 2, y − 1, y), each error computed
// once from the buffers and replaced when its pixel is written: the same
// doubles a pixel-by-pixel reading of the buffers gives.
template <class T>
class ErrorRows {
 public:
  explicit ErrorRows(int width) : width_(width), rows_(3 * std::size_t(width)) {}
  T* Row(int y) { return rows_.data() + std::size_t(y % 3) * width_; }

 private:
  int width_;
  std::vector<T> rows_;
};

}  // namespace

// The weighted sums of the ten neighbours in rows y − 2 and y − 1, which are
// final before row y starts, for every x of the row at once (each x still
// adds its terms in the order of kDiffusionTaps); the two neighbours in row
// y are added pixel by pixel after them.
template <class T>
void EarlierRowsSums(const T* below2, const T* below1, int width, T* sums) {
  for (int x = 2; x < width - 2; ++x) sums[x] = T(0);
  for (int k = 0; k < 10; ++k) {
    const DiffusionTap& t = kDiffusionTaps[k];
    const T weight = T(t.weight);
    const T* row = (t.dy == -2 ? below2 : below1) + t.dx;
    for (int x = 2; x < width - 2; ++x) sums[x] += weight * row[x];
  }
}

ChannelLevels::ChannelLevels(bool threeLevels) : threeLevels_(threeLevels) {
  constexpr int kLimit = 48 * 255 + 1;
  // The first sum in −kLimit .. kLimit whose truncated value reaches target
  // (kLimit when none does).
  auto firstSum = [](int value, int target) {
    int lo = -kLimit, hi = kLimit;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (TruncToInt(double(value) + double(mid) * kOneIn48) >= target)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  for (int v = 0; v < 256; ++v) {
    upper_[v] = firstSum(v, threeLevels ? 171 : 128);
    middle_[v] = firstSum(v, 86);
  }
}

void DiffuseLuma(const PixelView& src, const PixelView& dst, const DiffusionColours& colours) {
  const int w = src.width, h = src.height;
  if (w < 5 || h < 5) {
    for (int y = 2; y < h - 2; ++y) RowStep step;
    return;
  }
  const BYTE* outputs[3] = {colours.dark, colours.middle, colours.light};
  double outputLuma[3];
  for (int k = 0; k < 3; ++k) outputLuma[k] = ErrorLuma(outputs[k]);
  ErrorRows<double> errors(w);
  std::vector<double> sums(std::size_t(w), 0.0);
  auto load = [&](int y) {
    double* e = errors.Row(y);
    const BYTE* s = src.Row(y);
    const BYTE* d = dst.Row(y);
    for (int x = 0; x < w; ++x) e[x] = ErrorLuma(s + 3 * x) - ErrorLuma(d + 3 * x);
  };
  load(0);
  load(1);
  for (int y = 2; y < h - 2; ++y) {
    RowStep step;
    load(y);
    EarlierRowsSums(errors.Row(y - 2), errors.Row(y - 1), w, sums.data());
    double* here = errors.Row(y);
    const BYTE* s = src.Row(y);
    BYTE* d = dst.Row(y);
    for (int x = 2; x < w - 2; ++x) {
      double sum = sums[x];
      sum += 5.0 * here[x - 2];
      sum += 7.0 * here[x - 1];
      const BYTE* sp = s + 3 * x;
      const double v = LumaBGR(sp[2], sp[1], sp[0]) + sum * kOneIn48;
      const int level = DiffusionLevel(TruncToInt(v), colours.threeLevels);
      std::memcpy(d + 3 * x, outputs[level], 3);
      here[x] = ErrorLuma(sp) - outputLuma[level];
    }
  }
}

void DiffuseChannel(const PixelView& src, const PixelView& dst, int channel, bool threeLevels, bool rowSteps) {
  const int w = src.width, h = src.height;
  if (w < 5 || h < 5) {
    for (int y = 2; y < h - 2 && rowSteps; ++y) RowStep step;
    return;
  }
  static constexpr int kOutput[3] = {0, 128, 255};
  const ChannelLevels levels(threeLevels);
  ErrorRows<int> errors(w);
  std::vector<int> sums(std::size_t(w), 0);
  auto load = [&](int y) {
    int* e = errors.Row(y);
    const BYTE* s = src.Row(y) + channel;
    const BYTE* d = dst.Row(y) + channel;
    for (int x = 0; x < w; ++x) e[x] = int(s[3 * x]) - int(d[3 * x]);
  };
  load(0);
  load(1);
  for (int y = 2; y < h - 2; ++y) {
    if (rowSteps) RowStep step;
    load(y);
    EarlierRowsSums(errors.Row(y - 2), errors.Row(y - 1), w, sums.data());
    int* here = errors.Row(y);
    const BYTE* s = src.Row(y) + channel;
    BYTE* d = dst.Row(y) + channel;
    for (int x = 2; x < w - 2; ++x) {
      const int sum = sums[x] + 5 * here[x - 2] + 7 * here[x - 1];
      const int out = kOutput[levels.Level(s[3 * x], sum)];
      d[3 * x] = BYTE(out);
      here[x] = int(s[3 * x]) - out;
    }
  }
}

void CopyDiffusionBorders(const PixelView& dst, int channel) {
  const int w = dst.width, h = dst.height;
  if (dst.Empty()) return;
  const int offset = channel < 0 ? 0 : channel;
  const int bytes = channel < 0 ? 3 : 1;
  auto inside = [](int v, int n) { return std::clamp(v, 0, n - 1); };
  auto copyRow = [&](int to, int from) {
    from = inside(from, h);
    if (to < 0 || to >= h || to == from) return;
    const BYTE* s = dst.Row(from) + offset;
    BYTE* d = dst.Row(to) + offset;
    for (int x = 0; x < w; ++x) std::memcpy(d + 3 * x, s + 3 * x, bytes);
  };
  copyRow(0, 2);
  copyRow(1, 3);
  copyRow(h - 2, h - 4);
  copyRow(h - 1, h - 3);
  const int pairs[4][2] = {{0, 2}, {1, 3}, {w - 2, w - 4}, {w - 1, w - 3}};
  for (int y = 0; y < h; ++y) {
    BYTE* row = dst.Row(y) + offset;
    for (const auto& p : pairs) {
      const int to = p[0], from = inside(p[1], w);
      if (to < 0 || to >= w || to == from) continue;
      std::memcpy(row + 3 * to, row + 3 * from, bytes);
    }
  }
}

}  // namespace zv::fx
