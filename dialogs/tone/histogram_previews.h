// The level stretch preview and the histogram graph of the histogram dialog.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

// Which channels the stretch works on: the radio index of the dialog.
enum class StretchChannel { All = 0, Red = 1, Green = 2, Blue = 3 };

// Levels lo..hi stretched onto 0..255 in the chosen channels: 255 / (hi −
// lo) × (c − lo), clamped and truncated; the others copied. Equal levels
// take hi as lo + 1 (lo as 254 when both are 255); lo above hi inverts.
PreviewImage PreviewLevelStretch(const PreviewImage& region, int lo, int hi, StretchChannel channel);

// The largest count of levels 1 to 254 (0 and 255 take no part), as a
// float: the height of a full bar.
float HistogramScale(const int* red, const int* green, const int* blue);

// The graph, w × h: a black frame, white inside, one grey-black bar per
// level from offset (w − 255) / 2, each counts[i] / scale of the height
// (h − 2), and dotted grey markers at the minimum and maximum. A scale of 0
// draws no bars; counts null draws no bars either.
PreviewImage HistogramGraph(const int* counts, float scale, int minimum, int maximum, int w, int h);

}  // namespace zv
