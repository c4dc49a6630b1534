// Colour shifts into and within the overlay, the upper layer of the
// composition. They run in one go, without progress.
#include <QString>

#include <algorithm>
#include <cstdint>

#include "effects/core/hsb_shift.h"
#include "effects/core/parallel_bands.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

using zv::fx::PixelView;

// Shows a message box holding the routine's signature followed by fixed text about overPixels.
void NoOverlay(const char* routine) {
  zv::MessageBox(QString::fromUtf8(routine) + QString::fromUtf8(" overPixelsが存在しません。"));
}

// fn(const BYTE* from, BYTE* to) for every pixel; rows spread over the cores.
template <class Fn>
void EachPixel(const PixelView& from, const PixelView& to, Fn fn) {
  // Rows run in parallel. from and to may be the same view, since each pixel is read before it is
  // written at the same spot.
  zv::fx::ParallelQuiet(from.height, [&](int y) {
    const BYTE* s = from.Row(y);
    BYTE* d = to.Row(y);
    for (int x = 0; x < from.width; ++x, s += 3, d += 3) fn(s, d);
  });
}

// Moves every pixel of `from` by (target − mean of `from`) into `to`.
void ShiftToMean(const PixelView& from, const PixelView& to, BYTE red, BYTE green, BYTE blue) {
  // 64-bit sums: 255 times the pixel count can exceed the range of int.
  std::int64_t sum[3] = {0, 0, 0};
  for (int y = 0; y < from.height; ++y) {
    const BYTE* s = from.Row(y);
    for (int x = 0; x < from.width; ++x, s += 3)
      for (int c = 0; c < 3; ++c) sum[c] += s[c];
  }
  // Every caller returns on an empty picture first, so n is never zero here.
  const std::int64_t n = std::int64_t(from.width) * from.height;
  // The means are truncated. A blue mean of 100.6 counts as 100, so a target of 120 gives a shift
  // of +20. The shifts are in blue, green, red byte order.
  const int shift[3] = {blue - int(sum[0] / n), green - int(sum[1] / n), red - int(sum[2] / n)};
  EachPixel(from, to, [&](const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = BYTE(zv::ClampByte(s[c] + shift[c]));
  });
}

}  // namespace

void CZvImage::ColorAverageToOverlay(BYTE red, BYTE green, BYTE blue) {
  const PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  // The overlay is allocated on first use; these two routines create it, while the ChangeOver and
  // ColorOver routines require it to exist.
  if (!overPixels) overPixels = AllocBuffer();
  ShiftToMean(src, zv::fx::OverlayView(*this), red, green, blue);
  // Marks the overlay as changed only after it has been written in full.
  overChanged = 1;
}

void CZvImage::ChangeCMYToOverlay(short cyan, short magenta, short yellow) {
  const PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  if (!overPixels) overPixels = AllocBuffer();
  // Order is blue, green, red. Cyan 10 alone gives blue +10, green +10, red −30, which matches
  // ChangeOverCyan's (−3a, a, a) for red, green, blue.
  const int shift[3] = {cyan + magenta - 3 * yellow, cyan + yellow - 3 * magenta, magenta + yellow - 3 * cyan};
  EachPixel(src, zv::fx::OverlayView(*this), [&](const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = BYTE(zv::ClampByte(s[c] + shift[c]));
  });
  overChanged = 1;
}

void CZvImage::ChangeOverRGB(short red, short green, short blue) {
  // Without an overlay the routine only reports it and returns, leaving the overlay flag as it
  // was.
  if (!overPixels) {
    NoOverlay("void CZvImage::ChangeOverRGB(short red, short green, short blue)");
    return;
  }
  const PixelView over = zv::fx::OverlayView(*this);
  const int shift[3] = {blue, green, red};
  EachPixel(over, over, [&](const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = BYTE(zv::ClampByte(s[c] + shift[c]));
  });
  overChanged = 1;
}

// Cyan lowers red by three times the amount and raises green and blue by the amount.
void CZvImage::ChangeOverCyan(int amount) { ChangeOverRGB(short(-3 * amount), short(amount), short(amount)); }
void CZvImage::ChangeOverMagenta(int amount) { ChangeOverRGB(short(amount), short(-3 * amount), short(amount)); }
void CZvImage::ChangeOverYellow(int amount) { ChangeOverRGB(short(amount), short(amount), short(-3 * amount)); }

// These are three passes, each clamping. Red 10 with cyan 10 and magenta 10 goes to 0 and then to
// 10, whereas one combined shift of −20 would leave 0.
void CZvImage::ChangeOverCMY(int cyan, int magenta, int yellow) {
  ChangeOverCyan(cyan);
  ChangeOverMagenta(magenta);
  ChangeOverYellow(yellow);
}

void CZvImage::ChangeOverHSB(short hue, short sat, short bri) {
  if (!overPixels) {
    NoOverlay("void CZvImage::ChangeOverHSB(short hue, short sat, short bri)");
    return;
  }
  const PixelView over = zv::fx::OverlayView(*this);
  const zv::fx::HsbShift shift{double(hue), double(sat), double(bri)};
  // Each 64-row band builds its own HsbMemo, so no memo is shared between threads working on bands
  // at the same time.
  constexpr int kBand = 64;
  zv::fx::ParallelQuiet((over.height + kBand - 1) / kBand, [&](int band) {
    zv::fx::HsbMemo memo(shift);
    for (int y = band * kBand; y < std::min(over.height, (band + 1) * kBand); ++y) {
      BYTE* p = over.Row(y);
      // Shifts the pixel in place, reading and writing p.
      for (int x = 0; x < over.width; ++x, p += 3) memo.Shift(p, p);
    }
  });
  overChanged = 1;
}

void CZvImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) {
  if (!overPixels) {
    NoOverlay("void CZvImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue)");
    return;
  }
  const PixelView over = zv::fx::OverlayView(*this);
  // Checked only once the overlay exists; this also keeps the pixel count in ShiftToMean above
  // zero.
  if (over.Empty()) return;
  ShiftToMean(over, over, red, green, blue);
  overChanged = 1;
}
