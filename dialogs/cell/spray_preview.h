// The previews of the spray dialog's filters, each a pure function of the
// region (top row first) and the mode's values. Every one reads the region
// and writes a copy of it; a pixel the effect does not write keeps the
// region's pixel. The random ones draw the C runtime's sequence from seed 0
// in a generator of their own (the shared one is left alone), pixel by
// pixel, rows from the top, so the pattern starts at the region's top-left
// pixel.
#pragma once

#include "dialogs/core/preview_image.h"
#include "platform/win_types.h"

namespace zv {

// The pixel the spray previews take for (x, y) moved by (dx, dy): the first
// of (y + dy, x + dx), (y − dy, x + dx), (y + dy, x − dx), (y − dy, x − dx)
// inside the region; false when none is.
bool MirroredLookup(int width, int height, int x, int y, int dx, int dy, int* sx, int* sy);

// Sprays and glass; a is slider 1 (2..300).
PreviewImage PreviewSprayUniform(const PreviewImage& region, int a);
PreviewImage PreviewSprayHorizontal(const PreviewImage& region, int a);
PreviewImage PreviewSprayVertical(const PreviewImage& region, int a);
PreviewImage PreviewSprayRisingRight(const PreviewImage& region, int a);
PreviewImage PreviewSprayRisingLeft(const PreviewImage& region, int a);
// angle in degrees, positive rising to the right on screen.
PreviewImage PreviewSprayAngle(const PreviewImage& region, int a, int angle);
PreviewImage PreviewSprayWhite(const PreviewImage& region, int a);
PreviewImage PreviewGlassCutBoth(const PreviewImage& region, int a);
PreviewImage PreviewGlassBlock(const PreviewImage& region, int a);
PreviewImage PreviewGlassCutHorizontal(const PreviewImage& region, int a);
PreviewImage PreviewGlassCutVertical(const PreviewImage& region, int a);

// Sand pictures and the spray outline (sensitivity s, 0..50).
PreviewImage PreviewSand(const PreviewImage& region, int a);
PreviewImage PreviewSandMonoWhite(const PreviewImage& region, int a, COLORREF color);
PreviewImage PreviewSandMonoBlack(const PreviewImage& region, int a, COLORREF color);
PreviewImage PreviewSprayOutline(const PreviewImage& region, int a, int s);

// Runs of random length filled with one pixel: lines (one line thick) and
// random mosaics (bands b lines thick drawn from their first line); a run
// bound a below 2 is taken as 2, as shorter runs never advance.
PreviewImage PreviewLineHorizontal(const PreviewImage& region, int a);
PreviewImage PreviewLineVertical(const PreviewImage& region, int a);
PreviewImage PreviewRandomHorizontal(const PreviewImage& region, int a, int b);
PreviewImage PreviewRandomVertical(const PreviewImage& region, int a, int b);

// Noise of ±a on every channel (colour) or one amount a pixel (grey).
PreviewImage PreviewNoiseFullColor(const PreviewImage& region, int a);
PreviewImage PreviewNoiseFullGray(const PreviewImage& region, int a);
// Edges against the pixel one row up and one column right, as the picture
// routines compare: the top row and the right column keep their pixels.
PreviewImage PreviewEdgeShaded(const PreviewImage& region, int t, int k);
PreviewImage PreviewEdgeGivenColor(const PreviewImage& region, int t, COLORREF color);
PreviewImage PreviewEdgeInColor(const PreviewImage& region, int t);

// Oil painting: radius r (1..5), roughness q (1..50).
PreviewImage PreviewOilPaint(const PreviewImage& region, int r, int q);
// The soft filters: spray, six blurs by the 11 × 11 pyramid, then combined
// with the region.
PreviewImage PreviewPearl(const PreviewImage& region, int a);
PreviewImage PreviewHaze(const PreviewImage& region, int a);
PreviewImage PreviewDull(const PreviewImage& region, int a);
PreviewImage PreviewSoftGlow(const PreviewImage& region, int a);

// The preview of the spray dialog's mode (0..28) with its values: value2 is
// slider 2 where the mode has it, color the drawing colour of modes 19 to
// 21. Another mode gives the region unchanged.
PreviewImage PreviewSprayMode(int mode, const PreviewImage& region, int value1, int value2, COLORREF color);

}  // namespace zv
