// Noise: coloured dots on a grid or at random, a 3 × 3 median, and the
// whole-surface noise whose sign flips on odd draws.
//
// The whole-surface noise draws its numbers in one fixed order, but the
// draws do not depend on the picture: the generator jumps straight to the
// seed each row starts from, a first pass counts each row's sign flips on
// all cores, the counts added up in row order give the sign each row starts
// with, and the rows are then written on all cores, each replaying its own
// stretch of draws.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "platform/crt_rand.h"
#include "platform/row_step.h"

namespace {

using zv::fx::PixelView;

// The copy pass of the dot routines: every source row into the result, the
// row step once per row.
bool CopyPass(CZvImage& image, PixelView& src, PixelView& out) {
  src = zv::fx::SourceView(image);
  if (src.Empty()) return false;
  out = zv::fx::ResultView(image);
  for (int y = 0; y < src.height; ++y) {
    zv::RowStep step;
    std::memcpy(out.Row(y), src.Row(y), std::size_t(3) * src.width);
  }
  return true;
}

void PaintDot(const PixelView& out, int x, int y, int w, int h, const BYTE* bgr) {
  const int xEnd = int(std::min<long long>((long long)x + w, out.width));
  const int yEnd = int(std::min<long long>((long long)y + h, out.height));
  for (int j = y; j < yEnd; ++j)
    for (int i = x; i < xEnd; ++i) std::memcpy(out.At(i, j), bgr, 3);
}

// n steps of the C run-time library's generator as one affine map:
// seed → seed × mul + add (mod 2^32), raised to the n-th power by squaring.
struct Steps {
  std::uint32_t mul = 1, add = 0;
  std::uint32_t Apply(std::uint32_t seed) const { return seed * mul + add; }
};

Steps StepsOf(std::uint64_t n) {
  std::uint32_t mul = 214013u, add = 2531011u;  // one step
  Steps acc;
  while (n) {
    if (n & 1) {
      acc.mul *= mul;
      acc.add = acc.add * mul + add;
    }
    add = add * mul + add;
    mul *= mul;
    n >>= 1;
  }
  return acc;
}

int Value(std::uint32_t seed) { return int((seed >> 16) & 0x7FFFu); }

// For `count` draws from `seed` on, whether each flips the sign. The draws
// come from four interleaved runs of the generator, four steps apart, which
// give the very numbers of one run in order.
void RowFlips(std::uint32_t seed, int count, const std::vector<std::uint8_t>& flips, std::vector<std::uint8_t>& out) {
  static const Steps one = StepsOf(1), four = StepsOf(4);
  out.resize(std::size_t(count));
  std::uint32_t s0 = one.Apply(seed), s1 = one.Apply(s0), s2 = one.Apply(s1), s3 = one.Apply(s2);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    out[i] = flips[Value(s0)];
    out[i + 1] = flips[Value(s1)];
    out[i + 2] = flips[Value(s2)];
    out[i + 3] = flips[Value(s3)];
    s0 = four.Apply(s0);
    s1 = four.Apply(s1);
    s2 = four.Apply(s2);
    s3 = four.Apply(s3);
  }
  const std::uint32_t rest[3] = {s0, s1, s2};
  for (int k = 0; i < count; ++i, ++k) out[i] = flips[Value(rest[k])];
}

// Whole-surface noise: `draws` draws per pixel, each flipping the running
// sign on an odd rand() % amount; pixel channel c takes the sign of draw
// c × draws / 3 (one draw per channel, or one for all three).
void FullNoise(CZvImage& image, int amount, int draws) {
  crt::srand(0);
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(image);
  // Which of the 32768 values flip the sign.
  std::vector<std::uint8_t> flips(crt::kRandMax + 1);
  for (int v = 0; v <= crt::kRandMax; ++v) flips[v] = std::uint8_t((v % amount) % 2 != 0);
  // Seed and sign at the start of each row: the flips of a row are counted
  // on all cores, then added up in row order.
  const int perRow = draws * src.width;
  std::vector<std::uint32_t> rowSeed(src.height);
  for (int y = 0; y < src.height; ++y) rowSeed[y] = StepsOf(std::uint64_t(perRow) * std::uint64_t(y)).Apply(0);
  std::vector<std::uint8_t> rowFlips(src.height);
  zv::fx::ParallelRows(
      src.height,
      [&](int y) {
        thread_local std::vector<std::uint8_t> f;
        RowFlips(rowSeed[y], perRow, flips, f);
        std::uint8_t odd = 0;
        for (std::uint8_t b : f) odd ^= b;
        rowFlips[y] = odd;
      },
      0);
  std::vector<std::uint8_t> rowNegative(src.height);
  unsigned negative = 0;
  for (int y = 0; y < src.height; ++y) {
    rowNegative[y] = std::uint8_t(negative);
    negative ^= rowFlips[y];
  }
  // Every byte plus +amount (shifted[0]) or −amount (shifted[1]), clamped;
  // indexed by the sign rather than branching on it, as the sign is random.
  BYTE shifted[2][256];
  for (int v = 0; v < 256; ++v) {
    shifted[0][v] = BYTE(zv::ClampByte(double(v) + amount));
    shifted[1][v] = BYTE(zv::ClampByte(double(v) - amount));
  }
  zv::fx::ParallelRows(src.height, [&](int y) {
    thread_local std::vector<std::uint8_t> f;
    RowFlips(rowSeed[y], perRow, flips, f);
    unsigned neg = rowNegative[y];
    const std::uint8_t* flip = f.data();
    const BYTE* s = src.Row(y);
    BYTE* o = out.Row(y);
    for (int x = 0; x < src.width; ++x, s += 3, o += 3) {
      if (draws == 3) {
        for (int c = 0; c < 3; ++c) {
          neg ^= *flip++;
          o[c] = shifted[neg][s[c]];
        }
      } else {
        neg ^= *flip++;
        const BYTE* table = shifted[neg];
        o[0] = table[s[0]];
        o[1] = table[s[1]];
        o[2] = table[s[2]];
      }
    }
  });
  // Leave the generator where the draws in order would have left it.
  crt::srand(StepsOf(std::uint64_t(perRow) * std::uint64_t(src.height)).Apply(0));
}

inline BYTE Med3(BYTE a, BYTE b, BYTE c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

}  // namespace

void CZvImage::NoiseDotsGrid(BYTE red, BYTE green, BYTE blue, int stepX, int stepY, int dotWidth, int dotHeight) {
  PixelView src, out;
  if (!CopyPass(*this, src, out)) return;
  const BYTE bgr[3] = {blue, green, red};
  for (long long y = 0; y < src.height; y += stepY) {
    zv::RowStep step(stepY);
    for (long long x = 0; x < src.width; x += stepX) PaintDot(out, int(x), int(y), dotWidth, dotHeight, bgr);
  }
}

void CZvImage::NoiseDotsRandom(BYTE red, BYTE green, BYTE blue, int dotWidth, int dotHeight, int rarity) {
  crt::srand(0);
  PixelView src, out;
  if (!CopyPass(*this, src, out)) return;
  const BYTE bgr[3] = {blue, green, red};
  for (long long y = 0; y < (long long)src.height - dotHeight; ++y) {
    zv::RowStep step;
    for (long long x = 0; x < (long long)src.width - dotWidth; ++x)
      if (crt::rand() % rarity == 0) PaintDot(out, int(x), int(y), dotWidth, dotHeight, bgr);
  }
}

// The median of a 3 × 3 window is the median of three values once each of
// its columns is sorted: the largest of the column minima, the median of
// the column medians and the smallest of the column maxima (the same
// exchanges as a sorting network for nine, shared between neighbouring
// windows). Each byte of a row is one column of one channel, so a row is
// done with byte minima and maxima over whole rows.
void CZvImage::RemoveNoiseMedian() {
  const PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  const PixelView out = zv::fx::ResultView(*this);
  if (src.height < 3) return;
  const int n = 3 * src.width;
  zv::fx::ParallelRows(src.height - 2, [&](int row) {
    const int y = row + 1;
    const BYTE* below = src.Row(y - 1);
    const BYTE* here = src.Row(y);
    const BYTE* above = src.Row(y + 1);
    std::vector<BYTE> lo(n), mid(n), hi(n);
    for (int i = 0; i < n; ++i) {
      const BYTE a = std::min(below[i], here[i]), b = std::max(below[i], here[i]);
      lo[i] = std::min(a, above[i]);
      hi[i] = std::max(b, above[i]);
      mid[i] = std::max(a, std::min(b, above[i]));
    }
    BYTE* o = out.Row(y);
    for (int i = 3; i < n - 3; ++i) {
      const BYTE maxOfLow = std::max(std::max(lo[i - 3], lo[i]), lo[i + 3]);
      const BYTE minOfHigh = std::min(std::min(hi[i - 3], hi[i]), hi[i + 3]);
      o[i] = Med3(maxOfLow, Med3(mid[i - 3], mid[i], mid[i + 3]), minOfHigh);
    }
  });
}

void CZvImage::NoiseFullColor(int amount) { FullNoise(*this, amount, 3); }
void CZvImage::NoiseFullGray(int amount) { FullNoise(*this, amount, 1); }
