// Illustration: a banded grey laid over the colour picture.
#include <vector>

#include "effects/core/metal_tone_curve.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

void CZvImage::ArtIllustration(int strength, int weight) {
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  // With no source pixels the result is left untouched.
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  const int w = dst.width;
  const int h = dst.height;

  // Grey pass: (0.11 B + 0.59 G) + 0.30 R, one byte per pixel.
  std::vector<BYTE> grey(std::size_t(w) * h);
  zv::fx::ParallelRows(h, [&](int i) {
    const BYTE* in = src.Row(i);
    BYTE* g = grey.data() + std::size_t(i) * w;
    for (int j = 0; j < w; ++j)
      g[j] = BYTE(zv::ClampByte(in[3 * j] * 0.11 + in[3 * j + 1] * 0.59 + in[3 * j + 2] * 0.30));
  });

  // The curve is indexed by the grey byte.
  const zv::fx::ToneCurve curve = zv::fx::ScaledMetalCurve(strength);
  // The two weights add up to 255, so the factor 1/255 applied below turns the sum into a blend. A
  // weight of 255 gives only the banded grey, and 0 gives the original colour.
  const double banded = weight;
  const double colour = 255.0 - weight;
  zv::fx::ParallelRows(h, [&](int i) {
    const BYTE* in = src.Row(i);
    const BYTE* g = grey.data() + std::size_t(i) * w;
    BYTE* out = dst.Row(i);
    for (int j = 0; j < w; ++j) {
      const double tone = banded * curve[g[j]];
      for (int c = 0; c < 3; ++c)
        out[3 * j + c] = BYTE(zv::ClampByte((tone + colour * in[3 * j + c]) * 0.00392156862745098));
    }
  });
}
