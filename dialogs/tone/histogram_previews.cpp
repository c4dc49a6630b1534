/*
 * Holds the level-stretch lookup and the drawing of the histogram graph. PreviewLevelStretch
 * builds its tables once and then maps each pixel. HistogramScale finds the bar height unit, and
 * HistogramGraph draws the frame, the bars and the markers through Plot, which clips at the edges.
 */
#include "dialogs/tone/histogram_previews.h"

#include <array>
#include <cmath>

namespace zv {
namespace {

void Plot(PreviewImage& image, int x, int y, QRgb colour) {
  // Points outside the image are dropped, so a marker past the width draws nothing.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.pixels[std::size_t(y) * image.width + x] = colour;
}

// A vertical line from (x, from) up to, but not including, (x, to), to ≤ from.
void VerticalLine(PreviewImage& image, int x, int from, int to, QRgb colour, bool dotted) {
  // When dotted, the line draws three pixels and skips three, over and over.
  for (int y = from, n = 0; y > to; --y, ++n)
    if (!dotted || n % 6 < 3) Plot(image, x, y, colour);
}

}  // namespace

PreviewImage PreviewLevelStretch(const PreviewImage& region, int lo, int hi, StretchChannel channel) {
  // This avoids dividing by zero: lo = hi = 100 becomes hi = 101, and 255 = 255 becomes lo = 254.
  if (lo == hi) {
    if (hi == 255) lo = 254;
    else hi = lo + 1;
  }
  // For lo 50 and hi 200 the factor is 1.7, so c = 100 maps to 85; lo above hi gives a negative
  // factor.
  const double factor = 255.0 / (static_cast<double>(hi) - lo);
  std::array<int, 256> plain, rounded;
  for (int c = 0; c < 256; ++c) {
    const double v = factor * (static_cast<double>(c) - lo);
    plain[c] = PreviewChannel(v);
    // The RGB rule keeps red and green as 32-bit floats before the clamp.
    rounded[c] = PreviewChannel(static_cast<double>(static_cast<float>(v)));
  }
  return MapPixels(region, [&](int r, int g, int b, int* R, int* G, int* B) {
    *R = r;
    *G = g;
    *B = b;
    switch (channel) {
      // RGB takes red and green from the float-rounded table and blue from the plain one.
      case StretchChannel::All:
        *R = rounded[r];
        *G = rounded[g];
        *B = plain[b];
        break;
      case StretchChannel::Red: *R = plain[r]; break;
      case StretchChannel::Green: *G = plain[g]; break;
      case StretchChannel::Blue: *B = plain[b]; break;
    }
  });
}

float HistogramScale(const int* red, const int* green, const int* blue) {
  long long largest = 0;
  for (int i = 1; i <= 254; ++i) {
    const long long sum = static_cast<long long>(red[i]) + green[i] + blue[i];
    if (sum > largest) largest = sum;
  }
  return static_cast<float>(largest);
}

PreviewImage HistogramGraph(const int* counts, float scale, int minimum, int maximum, int w, int h) {
  // A zero or negative size gives an empty image.
  if (w <= 0 || h <= 0) return PreviewImage(0, 0);
  PreviewImage graph(w, h);  // the black frame
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) Plot(graph, x, y, 0xFFFFFFFFu);
  // For w = 300 the offset is 22, so levels 0..255 land on x = 22..277.
  const int offset = (w - 255) / 2;
  const int base = h - 2;
  // Nothing to measure the bars against: no bars rather than a division by 0.
  if (counts && scale > 0.0f) {
    for (int i = 0; i < 256; ++i) {
      // Computed in float, a count equal to scale reaches row 0. Counts of levels 0 and 255 can
      // exceed the scale, and those tops are clamped at 0.
      double top = static_cast<double>(static_cast<float>(base) - static_cast<float>(counts[i]) / scale * static_cast<float>(base));
      if (top < 0.0) top = 0.0;
      VerticalLine(graph, offset + i, base, static_cast<int>(top), 0xFF000000u, false);
    }
  }
  // Markers run from the base up to row 1, because the line stops before to.
  for (int level : {minimum, maximum}) VerticalLine(graph, offset + level, base, 0, 0xFF808080u, true);
  return graph;
}

}  // namespace zv
