// Colour balance, brightness, hue/saturation/brightness, levels, histogram,
// gamma, invert, grayscale, posterize and two-tone. The per-channel ones
// become a table of 256 bytes a channel, filled with the routine's own
// arithmetic, so the bytes are the same as computing each pixel.
#include <cmath>

#include "effects/core/channel_tables.h"
#include "effects/core/hsb_shift.h"
#include "effects/core/parallel_bands.h"
#include "effects/core/luma.h"
#include "image/zv_image.h"

using zv::fx::MapChannels;
using zv::fx::MapPixels;

namespace {

using Table = BYTE[256];

// Each entry is v + amount clamped to 0 .. 255; with amount 40, 10 becomes 50 and 230 becomes 255.
void ShiftTable(Table t, int amount) {
  for (int v = 0; v < 256; ++v) t[v] = BYTE(zv::ClampByte(v + amount));
}

}  // namespace

void CZvImage::ChangeRGB(short red, short green, short blue) {
  Table b, g, r;
  ShiftTable(b, blue);
  ShiftTable(g, green);
  ShiftTable(r, red);
  MapChannels(*this, b, g, r);
}

void CZvImage::ChangeBrightness(short amount) { ChangeRGB(amount, amount, amount); }

void CZvImage::ChangeHSB(short hue, short saturation, short brightness) {
  const zv::fx::HsbShift shift{double(hue), double(saturation), double(brightness)};
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  // Each band makes its own HsbMemo inside the lambda, so no memo is shared between bands.
  zv::fx::ParallelBands(src.height, 64, [&](int first, int end) {
    zv::fx::HsbMemo memo(shift);
    for (int y = first; y < end; ++y) {
      const BYTE* s = src.Row(y);
      BYTE* d = dst.Row(y);
      for (int x = 0; x < src.width; ++x, s += 3, d += 3) memo.Shift(s, d);
    }
  });
}

void CZvImage::Levels(float outLow, float outHigh, float inLow, float inHigh, int channel) {
  // Equal bounds would make the slope divide by zero; the range widens by one, downwards only at
  // 255.
  if (inHigh == inLow) {
    if (inLow != 255.0f)
      inHigh = inLow + 1.0f;
    else
      inLow = inHigh - 1.0f;
  }
  zv::fx::ResultView(*this);
  if (channel < 0 || channel > 3) return;
  // The line maps inLow to outLow and inHigh to outHigh: with 50 .. 200 onto 0 .. 255 the slope is
  // 1.7, and 125 gives 127.5, truncated to 127.
  const double slope = (double(outHigh) - double(outLow)) / (double(inHigh) - double(inLow));
  Table t;
  for (int v = 0; v < 256; ++v) {
    const float w = float(double(outLow) + slope * (double(v) - double(inLow)));
    t[v] = BYTE(zv::ClampByte(double(w)));
  }
  // Only the chosen channel gets the table: 0 all, 1 red (third slot), 2 green, 3 blue (first
  // slot); the rest get nullptr.
  MapChannels(*this, channel == 0 || channel == 3 ? t : nullptr, channel == 0 || channel == 2 ? t : nullptr,
              channel == 0 || channel == 1 ? t : nullptr);
}

void CZvImage::GetHistogram(int* red, int* green, int* blue) {
  for (int v = 0; v < 256; ++v) red[v] = green[v] = blue[v] = 0;
  if (!resultPixels) {
    // Nothing to count when the picture cannot be composed either.
    if (!sourcePixels || !overPixels || !maskPixels) return;
    Compose();
  }
  const zv::fx::PixelView res = zv::fx::ResultView(*this);
  if (res.Empty()) return;
  for (int y = 0; y < res.height; ++y) {
    const BYTE* p = res.Row(y);
    for (int x = 0; x < res.width; ++x, p += 3) {
      ++blue[p[0]];
      ++green[p[1]];
      ++red[p[2]];
    }
  }
}

void CZvImage::Gamma(double red, double green, double blue) {
  // A zero gamma would divide by zero in 1 / gamma, so the whole call is skipped.
  if (red == 0.0 || green == 0.0 || blue == 0.0) return;
  auto fill = [](Table t, double gamma) {
    // The constant is 1 / 255; gamma 2 turns 64 into sqrt(64 / 255) × 255 ≈ 127.7, truncated to
    // 127.
    for (int v = 0; v < 256; ++v) t[v] = BYTE(zv::ClampByte(std::pow(v * 0.00392156862745098, 1.0 / gamma) * 255.0));
  };
  Table b, g, r;
  fill(b, blue);
  fill(g, green);
  fill(r, red);
  MapChannels(*this, b, g, r);
}

void CZvImage::Invert() {
  Table t;
  for (int v = 0; v < 256; ++v) t[v] = BYTE(255 - v);
  MapChannels(*this, t, t, t);
}

void CZvImage::Grayscale() {
  MapPixels(*this, [](const BYTE* s, BYTE* d) {
    const BYTE y = BYTE(zv::ClampByte(zv::fx::LumaBGR(s[2], s[1], s[0])));
    d[0] = d[1] = d[2] = y;
  });
}

void CZvImage::Posterize(int levels) {
  // Fewer than one level would divide by zero below.
  if (levels < 1) return;
  // Bands [k × q, (k + 1) × q), the last one reaching 256; each value goes
  // to its band's upper bound, and 256 to 255.
  const int q = 255 / levels;
  Table t;
  for (int v = 0; v < 256; ++v) {
    // With 4 levels q is 63: 100 falls in band 1 and becomes 126, while 200 / 63 = 3 is the last
    // band and becomes 255; with more than 255 levels q is 0, so every value becomes 255.
    const int k = q > 0 && v / q < levels - 1 ? v / q : levels - 1;
    t[v] = BYTE(k == levels - 1 ? 255 : (k + 1) * q);
  }
  MapChannels(*this, t, t, t);
}

void CZvImage::Threshold(int level) {
  MapPixels(*this, [level](const BYTE* s, BYTE* d) {
    // Only luma strictly above level turns white; luma equal to level goes black.
    const BYTE v = zv::fx::LumaBGR(s[2], s[1], s[0]) > double(level) ? 255 : 0;
    d[0] = d[1] = d[2] = v;
  });
}
