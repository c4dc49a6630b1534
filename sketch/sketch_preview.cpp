// The region convolutions read the region into 16-bit planes once and keep
// their sums in integers; the per-pixel steps compute in double in the order
// the steps are written and clamp before any conversion.
#include "sketch/sketch_preview.h"

#include <cstdint>
#include <vector>

#include "dialogs/cell/metal_preview.h"
#include "dialogs/cell/spray_preview.h"
#include "effects/core/cone_kernels.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_bands.h"
#include "sketch/edge_kernel.h"

namespace zv {
namespace {

enum class Pass { Plain, Inverted, InPlace };

PreviewImage Convolution(const PreviewImage& region, const short* kernel, int size, int divisor, int passes,
                         Pass kind) {
  const int w = region.width, h = region.height;
  const std::size_t count = std::size_t(w) * h;
  // Channel planes: red, green, blue.
  std::vector<std::int16_t> copy(count * 3);
  std::vector<int> out(count * 3, 255);
  for (std::size_t i = 0; i < count; ++i) {
    const QRgb p = region.pixels[i];
    copy[i] = std::int16_t(qRed(p));
    copy[count + i] = std::int16_t(qGreen(p));
    copy[2 * count + i] = std::int16_t(qBlue(p));
  }
  const int d = (size - 1) / 2;
  if (kernel && size > 0 && size % 2 == 1 && divisor != 0 && w > 2 * d && h > 2 * d) {
    struct Tap {
      int offset, weight;
    };
    std::vector<Tap> taps;
    for (int i = 0; i < size; ++i)
      for (int j = 0; j < size; ++j)
        if (const int k = kernel[i * size + j]) taps.push_back({(i - d) * w + (j - d), k});
    // One row of one channel. The channels never meet, so they run side by
    // side; a pass in place runs its rows in order within its channel, the
    // other passes read only the untouched copy and share out their rows.
    const auto row = [&](int ch, int r) {
      std::int16_t* plane = copy.data() + std::size_t(ch) * count;
      int* target = out.data() + std::size_t(ch) * count;
      for (int c = d; c < w - d; ++c) {
        const std::size_t at = std::size_t(r) * w + c;
        long long sum = 0;
        for (const Tap& t : taps) sum += t.weight * plane[std::ptrdiff_t(at) + t.offset];
        const long long q = sum / divisor;
        const long long value = kind == Pass::Inverted ? 255 - q : q;
        const int v = value < 0 ? 0 : (value > 255 ? 255 : int(value));
        target[at] = v;
        if (kind == Pass::InPlace) plane[at] = std::int16_t(v);
      }
    };
    if (kind == Pass::InPlace)
      fx::ParallelQuiet(3, [&](int ch) {
        for (int pass = 0; pass < passes; ++pass)
          for (int r = d; r < h - d; ++r) row(ch, r);
      });
    else
      fx::ParallelQuiet(h - 2 * d, [&](int item) {
        for (int ch = 0; ch < 3; ++ch) row(ch, d + item);
      });
  }
  // Every value of out is already clamped (or the white it started as).
  PreviewImage result(w, h);
  for (std::size_t i = 0; i < count; ++i) result.pixels[i] = qRgb(out[i], out[count + i], out[2 * count + i]);
  return result;
}

double Luma(QRgb p) { return fx::LumaRGB(qRed(p), qGreen(p), qBlue(p)); }

bool InFrame(int x, int y, int w, int h) { return x < 10 || x >= w - 10 || y < 10 || y >= h - 10; }

// Every pixel through fn(x, y, pixel) -> new pixel.
template <class Fn>
PreviewImage EachPixel(const PreviewImage& in, Fn fn) {
  PreviewImage out = in;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) out.pixels[std::size_t(y) * in.width + x] = fn(x, y, in.At(x, y));
  return out;
}

const QRgb kWhite = qRgb(255, 255, 255);

// The original colours where the edge picture is dark, white paper where it
// is light.
PreviewImage TraceBlend(const PreviewImage& original, const PreviewImage& edges) {
  const int w = edges.width, h = edges.height;
  return EachPixel(edges, [&](int x, int y, QRgb e) {
    if (InFrame(x, y, w, h)) return kWhite;
    const double l = Luma(e);
    const QRgb o = original.At(x, y);
    const auto blend = [l](int channel) {
      return PreviewChannel(((255.0 - l) * channel + 255.0 * l) * double(0.003921569f));
    };
    return qRgb(blend(qRed(o)), blend(qGreen(o)), blend(qBlue(o)));
  });
}

// (c − low) × 255 / span per channel.
QRgb Stretch(QRgb c, double low, double span) {
  const auto one = [&](int v) { return PreviewChannel((v - low) * 255.0 / span); };
  return qRgb(one(qRed(c)), one(qGreen(c)), one(qBlue(c)));
}

PreviewImage Threshold(const PreviewImage& in, int level) {
  const int w = in.width, h = in.height;
  return EachPixel(in, [&](int x, int y, QRgb c) {
    if (InFrame(x, y, w, h)) return kWhite;
    return Luma(c) <= double(level) ? qRgb(0, 0, 0) : kWhite;
  });
}

}  // namespace

PreviewImage PreviewConvolve(const PreviewImage& region, const short* kernel, int size, int divisor) {
  return Convolution(region, kernel, size, divisor, 1, Pass::Plain);
}

PreviewImage PreviewConvolveInverted(const PreviewImage& region, const short* kernel, int size, int divisor) {
  return Convolution(region, kernel, size, divisor, 1, Pass::Inverted);
}

PreviewImage PreviewConvolvePasses(const PreviewImage& region, const short* kernel, int size, int divisor,
                                   int passes) {
  return Convolution(region, kernel, size, divisor, passes, Pass::InPlace);
}

PreviewImage PreviewContour(const PreviewImage& region, int direction, int sensitivity, int strength) {
  const auto kernel = DirectionalEdgeKernel(direction, sensitivity, strength);
  if (!kernel) return region;
  return PreviewConvolve(region, kernel->weights.data(), kernel->size, 1);
}

PreviewImage PreviewSketch(const PreviewImage& region, const SketchValues& v) {
  const int w = region.width, h = region.height;
  PreviewImage work = region;
  const bool ink = v.mode >= 0 && v.mode <= 2;
  if (ink) {
    if (v.texture >= 1 && v.texture <= 5)
      work = PreviewConvolvePasses(work, fx::PyramidKernel11, 11, fx::kPyramidDivisor, v.texture);
    // The dialog runs the metal preview for itself: grey in 水墨画 only.
    work = PreviewMetal(work, 80 - v.tone, v.mode == 1);
  }
  if (const auto kernel = DirectionalEdgeKernel(v.direction, v.sensitivity, v.strength))
    work = PreviewConvolveInverted(work, kernel->weights.data(), kernel->size, 1);
  if (v.mode < 0 || v.mode > 9) return work;

  if (ink) {
    if (v.mode == 2) return Threshold(work, v.crispness);
    const double k = v.crispness;
    return EachPixel(work, [&](int x, int y, QRgb c) {
      return InFrame(x, y, w, h) ? kWhite : Stretch(c, k, 255.0 - 2.0 * k);
    });
  }

  work = TraceBlend(region, work);
  if (v.mode == 3) return work;
  if (v.mode <= 6) {
    if (v.texture >= 1 && v.texture <= 5) {
      short sharpen[9];
      SketchSharpenKernel(v.texture, sharpen);
      work = PreviewConvolve(work, sharpen, 3, 6 - v.texture);
    }
  } else {
    work = PreviewSprayUniform(work, v.texture);
  }
  if (v.mode == 6 || v.mode == 9) return Threshold(work, v.tone);
  const double low = v.tone, span = 255.0 - v.tone;
  const bool grey = v.mode == 5 || v.mode == 8;
  return EachPixel(work, [&](int, int, QRgb c) {
    const QRgb s = Stretch(c, low, span);
    if (!grey) return s;
    const int g = PreviewChannel(Luma(s));
    return qRgb(g, g, g);
  });
}

}  // namespace zv
