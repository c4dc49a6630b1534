// Block statistics and colour matching: the per-block mean colours that the
// photo-mosaic builds compare, the three colour measures derived from a mean
// colour, and the two corrections that move a picture toward a target colour.
//
// The builds compare the stored doubles directly, so every formula below is
// evaluated in exactly the order written; the fast paths (integer sums, one
// lookup table per channel) give bit-identical values.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <mutex>

#include "image/picture_memory.h"
#include "image/row_bands.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

double* AllocDoubles(std::size_t count) {
  return static_cast<double*>(zv::AllocPictureMemory(std::max<std::size_t>(count, 1) * sizeof(double)));
}

// The two colour differences R − Y and B − Y. A grey leaves rounding dust of
// about 1e-14 in them; it is cleared so that every grey has hue 0.
double RedDifference(double red, double green, double blue) { return 0.7 * red - 0.59 * green - 0.11 * blue; }
double BlueDifference(double red, double green, double blue) { return 0.89 * blue - (0.59 * green + 0.30 * red); }
// A grey's two differences come out as rounding dust rather than 0, which
// atan2 would turn into any angle; the pair is snapped only when both are
// dust: one tiny difference beside a real one is a colour, and its sign counts.
bool IsGreyDust(double ry, double by) { return std::fabs(ry) < 1e-9 && std::fabs(by) < 1e-9; }

}  // namespace

void CZvImage::ComputeBlockStats(int n) {
  FreeBlockArrays();
  if (n < 1) return;  // no blocks at all: the arrays stay absent
  const std::size_t count = std::size_t(n) * std::size_t(n);
  blockMeanR = AllocDoubles(count);
  blockMeanG = AllocDoubles(count);
  blockMeanB = AllocDoubles(count);
  blockHue = AllocDoubles(count);
  blockSaturation = AllocDoubles(count);
  blockBrightness = AllocDoubles(count);

  // A picture smaller than n in a direction has empty blocks (bw or bh 0):
  // they read nothing and keep mean 0.
  const int bw = width > 0 ? width / n : 0;
  const int bh = height > 0 ? height / n : 0;
  const int stride = Stride();
  const BYTE* pixels = resultPixels;
  const int step = 3;

  for (std::size_t k = 0; k < count; ++k) {
    const int br = int(k / std::size_t(n));
    const int bc = int(k % std::size_t(n));
    // Sums of bytes are exact in 64-bit integers and equal to the same sums
    // accumulated in doubles.
    std::int64_t sumR = 0, sumG = 0, sumB = 0;
    for (int y = br * bh; y < (br + 1) * bh; ++y) {
      zv::PumpOnly();
      if (!pixels) continue;
      const BYTE* p = pixels + std::size_t(y) * std::size_t(stride) + std::size_t(bc) * std::size_t(bw) * step;
      for (int x = 0; x < bw; ++x, p += step) {
        sumB += p[0];
        sumG += p[1];
        sumR += p[2];
      }
    }
    double meanR = double(sumR), meanG = double(sumG), meanB = double(sumB);
    const int pixelCount = bh * bw;
    if (pixelCount > 0) {
      meanR /= pixelCount;
      meanG /= pixelCount;
      meanB /= pixelCount;
    }
    blockMeanR[k] = meanR;
    blockMeanG[k] = meanG;
    blockMeanB[k] = meanB;
    blockHue[k] = CalcHue(meanR, meanG, meanB);
    blockSaturation[k] = CalcSaturation(meanR, meanG, meanB);
    blockBrightness[k] = CalcBrightness(meanR, meanG, meanB);
  }
}

double CZvImage::CalcHue(double red, double green, double blue) {
  const double ry = RedDifference(red, green, blue);
  const double by = BlueDifference(red, green, blue);
  if (IsGreyDust(ry, by)) return 0.0;
  return std::atan2(ry, by) * 180 / 3.14159265358979;
}

double CZvImage::CalcSaturation(double red, double green, double blue) {
  const double by = BlueDifference(red, green, blue);
  const double ry = RedDifference(red, green, blue);
  return std::sqrt(by * by + ry * ry);
}

double CZvImage::CalcBrightness(double red, double green, double blue) {
  return 0.11 * blue + 0.59 * green + 0.30 * red;
}

void CZvImage::ShiftTowardColor(COLORREF target, int strength) {
  if (width <= 0 || height <= 0) return;  // no pixels, no mean
  CopyResultToSource();
  if (!sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();

  const int stride = Stride();
  const int step = 3;
  const std::size_t bytes = BufferSize();
  // Integer sums: the bands' partial sums add up to the same totals.
  std::mutex sumLock;
  std::int64_t sum[3] = {0, 0, 0};  // blue, green, red
  zv::ForRowBands(height, bytes, {}, [&](int begin, int end) {
    std::int64_t part[3] = {0, 0, 0};
    for (int y = begin; y < end; ++y) {
      const BYTE* p = sourcePixels + std::size_t(y) * std::size_t(stride);
      for (int x = 0; x < width; ++x, p += step) {
        part[0] += p[0];
        part[1] += p[1];
        part[2] += p[2];
      }
    }
    const std::lock_guard<std::mutex> hold(sumLock);
    for (int c = 0; c < 3; ++c) sum[c] += part[c];
  });
  const std::int64_t pixelCount = std::int64_t(width) * std::int64_t(height);
  const std::int64_t targetChannel[3] = {(target >> 16) & 255, (target >> 8) & 255, target & 255};

  // The new value depends on the channel and the old value only.
  BYTE table[3][256];
  for (int c = 0; c < 3; ++c) {
    const std::int64_t d = targetChannel[c] - sum[c] / pixelCount;
    for (std::int64_t v = 0; v < 256; ++v) {
      const std::int64_t mixed = std::int64_t(strength) * (v + d) + (100 - std::int64_t(strength)) * v;
      table[c][v] = BYTE(zv::ClampByte(double(mixed) * 0.01));
    }
  }
  zv::ForRowBands(height, bytes, {}, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const std::size_t row = std::size_t(y) * std::size_t(stride);
      const BYTE* s = sourcePixels + row;
      BYTE* r = resultPixels + row;
      for (int x = 0; x < width; ++x, s += step, r += step) {
        r[0] = table[0][s[0]];
        r[1] = table[1][s[1]];
        r[2] = table[2][s[2]];
      }
    }
  });
}

void CZvImage::MapChannelLevels(float outLow, float outHigh, float inLow, float inHigh, int channel, int strength) {
  CopyResultToSource();
  if (inHigh == inLow) {
    if (inLow != 255) {
      inHigh = inLow + 1;
    } else {
      inLow = inHigh - 1;
    }
  }
  if (!resultPixels) resultPixels = AllocBuffer();
  const double low = outLow;
  const double from = inLow;
  const double slope = (double(outHigh) - low) / (double(inHigh) - from);

  int offset;  // byte of the channel within a pixel
  switch (channel) {
    case 1: offset = 2; break;
    case 2: offset = 1; break;
    case 3: offset = 0; break;
    default: return;
  }
  if (!sourcePixels) return;  // nothing to map from

  BYTE table[256];
  for (int v = 0; v < 256; ++v) {
    const double u = (strength * (low + slope * (v - from)) + (100.0 - strength) * v) * 0.01;
    table[v] = BYTE(zv::ClampByte(u));
  }
  const int stride = Stride();
  const int step = 3;
  zv::ForRowBands(height, BufferSize(), zv::PumpOnly, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const std::size_t row = std::size_t(y) * std::size_t(stride) + std::size_t(offset);
      const BYTE* s = sourcePixels + row;
      BYTE* r = resultPixels + row;
      for (int x = 0; x < width; ++x, s += step, r += step) *r = table[*s];
    }
  });
}
