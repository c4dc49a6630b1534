// The previews of the two-colour dialog, on the scaled picture (top row
// first): the two-colour filter, the gradients in their black- and
// white-base forms, and the fade-outs. Colours are 0x00BBGGRR; colour 1 is
// the light colour and the gradients' start, colour 2 the dark colour, the
// gradients' far end and the colour the fade-outs fade into.
#pragma once

#include "dialogs/core/preview_image.h"
#include "platform/win_types.h"

namespace zv {

// Y = 0.11 B + 0.59 G + 0.30 R; each channel trunc((c1 × Y + c2 × (255 − Y)) × 1/255).
PreviewImage PreviewTwoColorFilter(const PreviewImage& source, COLORREF color1, COLORREF color2);

enum class GradientShape {
  LeftToRight,           // colour 1 at column 0, colour 2 at the last column
  TopToBottom,           // colour 1 at row 0, colour 2 at the last row
  Circle,                // circles around (cx, cy)
  CenterToLeftRight,     // bands spreading from column cx
  CenterToTopBottom,     // bands spreading from row cy
  Square,                // squares around (cx, cy)
};

// The ramp between the colours tints the picture by its luma: black base
// (r × Y) × 1/255, white base 255 − (r′ × (255 − Y)) × 1/255 with r′ the
// ramp of the complemented colours. (cx, cy) in pixels of source, y down.
// A zero divisor gives 255 on the black base where the weighted sum and Y
// are both above 0, else 0; 0 on the white base.
PreviewImage PreviewGradient(const PreviewImage& source, GradientShape shape, bool whiteBase, COLORREF color1,
                             COLORREF color2, double bias, int cx = 0, int cy = 0);

enum class FadeDirection { Right, Down, Left, Up, Circle };

// The picture fades into colour: Right/Down keep the picture at the left
// edge/top row, Left/Up at the right edge/bottom row, Circle at (cx, cy).
// A zero divisor gives 255 where the numerator is above 0, else 0.
PreviewImage PreviewFadeOut(const PreviewImage& source, FadeDirection direction, COLORREF color, double bias,
                            int cx = 0, int cy = 0);

}  // namespace zv
