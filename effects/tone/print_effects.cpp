// Printed-matter effects: ordered dithering and error diffusion in four
// colour schemes (black and white, each channel, one ink on white, two colours).
#include <algorithm>
#include <cstring>

#include "effects/core/error_diffusion.h"
#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "image/zv_image.h"

using zv::fx::DiffusionColours;
using zv::fx::PixelView;

namespace {

// Splits a COLORREF (red in the low byte) into the pixel's blue, green, red byte order.
void Split(COLORREF c, BYTE bgr[3]) {
  bgr[0] = BYTE((c >> 16) & 255);
  bgr[1] = BYTE((c >> 8) & 255);
  bgr[2] = BYTE(c & 255);
}

// middle is the truncated average of the two colours. Black and white give 127, and ink 0x0000FF
// on white gives {127, 127, 255}.
DiffusionColours Colours(COLORREF dark, COLORREF light, bool threeLevels) {
  DiffusionColours colours;
  Split(dark, colours.dark);
  Split(light, colours.light);
  for (int c = 0; c < 3; ++c) colours.middle[c] = BYTE((colours.dark[c] + colours.light[c]) / 2);
  colours.threeLevels = threeLevels;
  return colours;
}

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Ordered dithering on luma: trunc(luma) above the entry gives light.
void OrderedLuma(CZvImage& image, const int* matrix, int n, COLORREF dark, COLORREF light) {
  const PixelView src = zv::fx::SourceView(image);
  // matrix is n × n in row-major order. A null matrix or n below 1 leaves the picture untouched.
  if (src.Empty() || !matrix || n < 1) return;
  const PixelView dst = zv::fx::ResultView(image);
  const DiffusionColours colours = Colours(dark, light, false);
  zv::fx::ParallelRows(src.height, [&](int y) {
    // Row y uses matrix row y mod n and column x mod n. With n = 4, y = 5 and x = 6 that is
    // matrix[4 + 2].
    const int* entries = matrix + (y % n) * n;
    const BYTE* s = src.Row(y);
    BYTE* d = dst.Row(y);
    for (int x = 0; x < src.width; ++x, s += 3, d += 3) {
      // The luma is truncated and the test is strict, so a luma equal to the entry gives the dark
      // colour.
      const int luma = zv::TruncToInt(zv::fx::LumaBGR(s[2], s[1], s[0]));
      std::memcpy(d, luma > entries[x % n] ? colours.light : colours.dark, 3);
    }
  });
}

// middleGrey: the black-and-white form's middle is grey 128, not (0 + 255) / 2.
void DiffuseLuma(CZvImage& image, COLORREF dark, COLORREF light, bool threeLevels, bool middleGrey = false) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView dst = zv::fx::ResultView(image);
  DiffusionColours colours = Colours(dark, light, threeLevels);
  // Replaces the averaged 127 with 128 for the three-level black-and-white form only.
  if (middleGrey) std::memset(colours.middle, 128, 3);
  zv::fx::DiffuseLuma(src, dst, colours);
  zv::fx::CopyDiffusionBorders(dst, -1);
}

// Three passes, one for each of the pixel's channel bytes.
void DiffuseChannels(CZvImage& image, bool threeLevels) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView dst = zv::fx::ResultView(image);
  // Each channel's pass touches its own byte of every pixel alone: the three
  // run side by side, the bar advancing by a pass's rows as each ends.
  zv::fx::ParallelRows(
      3,
      [&](int channel) {
        zv::fx::DiffuseChannel(src, dst, channel, threeLevels, false);
        zv::fx::CopyDiffusionBorders(dst, channel);
      },
      std::max(0, src.height - 4));
}

}  // namespace

void CZvImage::OrderedDitherMono(const int* matrix, int n) { OrderedLuma(*this, matrix, n, kBlack, kWhite); }

void CZvImage::OrderedDitherColor(const int* matrix, int n) {
  const PixelView src = zv::fx::SourceView(*this);
  if (src.Empty() || !matrix || n < 1) return;
  const PixelView dst = zv::fx::ResultView(*this);
  zv::fx::ParallelRows(src.height, [&](int y) {
    const int* entries = matrix + (y % n) * n;
    const BYTE* s = src.Row(y);
    BYTE* d = dst.Row(y);
    for (int x = 0; x < src.width; ++x, s += 3, d += 3) {
      const int entry = entries[x % n];
      // Each channel is compared with the same entry and becomes 0 or 255, so every output pixel
      // is one of eight colours.
      for (int c = 0; c < 3; ++c) d[c] = s[c] > entry ? 255 : 0;
    }
  });
}

void CZvImage::OrderedDitherOneColor(const int* matrix, int n, COLORREF ink) {
  // The ink is the dark colour and white the light one.
  OrderedLuma(*this, matrix, n, ink, kWhite);
}

void CZvImage::OrderedDitherTwoColor(const int* matrix, int n, COLORREF dark, COLORREF light) {
  OrderedLuma(*this, matrix, n, dark, light);
}

void CZvImage::ErrorDiffusionMono() { DiffuseLuma(*this, kBlack, kWhite, false); }
// Only this three-level form sets middleGrey. The one-colour and two-colour forms keep the
// averaged middle.
void CZvImage::ErrorDiffusion3LevelMono() { DiffuseLuma(*this, kBlack, kWhite, true, true); }
void CZvImage::ErrorDiffusionColor() { DiffuseChannels(*this, false); }
void CZvImage::ErrorDiffusion3LevelColor() { DiffuseChannels(*this, true); }
void CZvImage::ErrorDiffusionOneColor(COLORREF ink) { DiffuseLuma(*this, ink, kWhite, false); }
void CZvImage::ErrorDiffusion3LevelOneColor(COLORREF ink) { DiffuseLuma(*this, ink, kWhite, true); }
void CZvImage::ErrorDiffusionTwoColor(COLORREF dark, COLORREF light) { DiffuseLuma(*this, dark, light, false); }
void CZvImage::ErrorDiffusion3LevelTwoColor(COLORREF dark, COLORREF light) {
  DiffuseLuma(*this, dark, light, true);
}
