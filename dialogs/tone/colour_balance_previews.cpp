/*
 * Per-pixel previews for the colour-balance dialog, each built on MapPixels with its slider values
 * captured. Each returns a new image, and channels are clamped or passed through PreviewChannel.
 * MeanResultColor averages the whole picture's result buffer, and PreviewAverageColor uses that
 * mean to shift every pixel by the same offset.
 */
#include "dialogs/tone/colour_balance_previews.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "effects/core/luma.h"
#include "image/zv_image.h"

namespace zv {
namespace {

// Takes long long so a channel plus a slider offset cannot overflow before the clamp.
int Clamped(long long v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }

// The π of the hue-angle preview.
constexpr double kPreviewPi = 3.141592654;

}  // namespace

PreviewImage PreviewColorBalance(const PreviewImage& region, int s1, int s2, int s3) {
  return MapPixels(region, [=](int r, int g, int b, int* R, int* G, int* B) {
    *R = Clamped(static_cast<long long>(r) + s1);
    *G = Clamped(static_cast<long long>(g) + s2);
    *B = Clamped(static_cast<long long>(b) + s3);
  });
}

PreviewImage PreviewCmy(const PreviewImage& region, int s1, int s2, int s3) {
  // With r = 100, c = 10 and m = y = 0, red becomes 100 − 30 = 70, while green and blue each gain
  // 10.
  const long long c = s1, m = s2, y = s3;
  return MapPixels(region, [=](int r, int g, int b, int* R, int* G, int* B) {
    *R = Clamped(r + m + y - 3 * c);
    *G = Clamped(g + c + y - 3 * m);
    *B = Clamped(b + c + m - 3 * y);
  });
}

PreviewImage PreviewHueSaturation(const PreviewImage& region, int s1, int s2, int s3) {
  // The pixel is split into luma and two colour differences, put in polar form (chroma, angle),
  // shifted by the sliders, and then rebuilt.
  return MapPixels(region, [=](int red, int green, int blue, int* R, int* G, int* B) {
    const double r = red, g = green, b = blue;
    const double y = fx::LumaRGB(r, g, b);
    double level = y + s3;
    if (level < 0.0) level = 0.0;
    if (level > 255.0) level = 255.0;
    const double dR = fx::RedDiffRGB(r, g, b);
    // dB is blue minus 0.30 r + 0.59 g + 0.11 b.
    const double dB = 0.89 * b - 0.30 * r - 0.59 * g;
    const double c = std::sqrt(dB * dB + dR * dR);
    double chroma = 0.0;
    // Chroma drops to 0 when c + s2 is at or below 0, and is capped at 255.
    if (c + s2 > 0.0) chroma = c + s2 > 255.0 ? 255.0 : c + s2;
    // atan2 gives −180..180, and s1 adds up to ±180, so a single add or subtract of 360 is enough
    // to wrap the angle.
    double angle = std::atan2(dR, dB) * 180.0 / kPreviewPi + s1;
    if (angle < 0.0) angle += 360.0;
    if (angle > 360.0) angle -= 360.0;
    // 0.00555… is 1 / 180, so this turns degrees back into radians.
    const double phi = angle * kPreviewPi * 0.005555555555555556;
    // Green comes from 0.3 dR + 0.59 dG + 0.11 dB = 0, which gives dG = −(0.3 dR + 0.11 dB) /
    // 0.59; 1.6949… is 1 / 0.59.
    const double sn = std::sin(phi), cs = std::cos(phi);
    *R = PreviewChannel(std::trunc(level + chroma * sn));
    *B = PreviewChannel(std::trunc(level + chroma * cs));
    *G = PreviewChannel(std::trunc(level + chroma * (-0.3 * sn - 0.11 * cs) * 1.6949152542372883));
  });
}

PreviewImage PreviewAverageColor(const PreviewImage& region, int s1, int s2, int s3, const MeanColor& mean) {
  // The offsets are computed once as target minus mean: with a mean red of 100 and s1 = 128, every
  // red gains 28.
  const long long dr = static_cast<long long>(s1) - mean.red;
  const long long dg = static_cast<long long>(s2) - mean.green;
  const long long db = static_cast<long long>(s3) - mean.blue;
  return MapPixels(region, [=](int r, int g, int b, int* R, int* G, int* B) {
    *R = Clamped(r + dr);
    *G = Clamped(g + dg);
    *B = Clamped(b + db);
  });
}

PreviewImage PreviewGamma(const PreviewImage& region, int s1, int s2, int s3) {
  // One table per channel: 256 powers instead of one per pixel.
  auto table = [](int s) {
    std::array<int, 256> t;
    for (int c = 0; c < 256; ++c)
      t[c] = PreviewChannel(std::trunc(255.0 * std::pow(c * 0.00392156862745098, 1.0 / (s * 0.1))));
    return t;
  };
  const std::array<int, 256> tr = table(s1), tg = table(s2), tb = table(s3);
  return MapPixels(region, [&](int r, int g, int b, int* R, int* G, int* B) {
    *R = tr[r];
    *G = tg[g];
    *B = tb[b];
  });
}

MeanColor MeanResultColor(const CZvImage& picture) {
  // With no buffer or an empty size, the mean is all zero.
  if (!picture.resultPixels || picture.width <= 0 || picture.height <= 0) return MeanColor{};
  std::uint64_t sum[3] = {0, 0, 0};
  // Rows lie Stride bytes apart, so each row start is taken from y rather than by running on from
  // the previous row.
  const int stride = picture.Stride();
  for (int y = 0; y < picture.height; ++y) {
    const BYTE* row = picture.resultPixels + std::size_t(y) * stride;
    for (int x = 0; x < picture.width; ++x, row += 3) {
      sum[0] += row[0];
      sum[1] += row[1];
      sum[2] += row[2];
    }
  }
  const std::uint64_t rows = std::uint64_t(picture.height), columns = std::uint64_t(picture.width);
  // sum[2] becomes red and sum[0] becomes blue. Dividing by rows and then by columns gives the
  // same result as integer division by the pixel count.
  return MeanColor{int(sum[2] / rows / columns), int(sum[1] / rows / columns), int(sum[0] / rows / columns)};
}

}  // namespace zv
