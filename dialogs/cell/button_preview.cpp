/*
 * Shades a copy of the pane by bevel side. ButtonBevelSide tests the four edge bands e pixels wide
 * and settles corners, where two bands meet, by the diagonal. PreviewButton walks the pane and
 * shifts all three channels of each bevel pixel by the matching light, clamped to 0..255. Interior
 * pixels keep their copied values.
 */
#include "dialogs/cell/button_preview.h"

#include <algorithm>

namespace zv {

namespace {

// a / b < 1 for whole numbers a, b ≥ 0, where 0 / 0 counts as below 1 and
// a / 0 for a > 0 does not.
bool RatioBelowOne(int a, int b) { return b == 0 ? a == 0 : a < b; }

}  // namespace

BevelSide ButtonBevelSide(int j, int i, int width, int height, int e) {
  const int l = width - j, k = height - i;
  const bool left = j < e, right = l < e, bottom = i < e, top = k < e;
  // In a corner the pixel goes to the edge it is nearer. With e = 8, (j 2, i 5) is Left, and j ==
  // i > 0 is Bottom.
  if (left && bottom) return RatioBelowOne(j, i) ? BevelSide::Left : BevelSide::Bottom;
  if (right && top) return RatioBelowOne(l, k) ? BevelSide::Right : BevelSide::Top;
  if (left && top) return RatioBelowOne(j, k) ? BevelSide::Left : BevelSide::Top;
  if (right && bottom) return RatioBelowOne(l, i) ? BevelSide::Right : BevelSide::Bottom;
  if (left) return BevelSide::Left;
  if (top) return BevelSide::Top;
  if (bottom) return BevelSide::Bottom;
  if (right) return BevelSide::Right;
  return BevelSide::None;
}

PreviewImage PreviewButton(const PreviewImage& pane, int bevel, int sideLight, int topLight) {
  PreviewImage out = pane;
  for (int row = 0; row < pane.height; ++row) {
    // The classifier counts rows from the bottom, so image row 0 is i = height − 1.
    const int i = pane.height - 1 - row;
    for (int j = 0; j < pane.width; ++j) {
      int add = 0;
      switch (ButtonBevelSide(j, i, pane.width, pane.height, bevel)) {
        case BevelSide::None: continue;
        case BevelSide::Left: add = sideLight; break;
        case BevelSide::Right: add = -sideLight; break;
        case BevelSide::Top: add = topLight; break;
        case BevelSide::Bottom: add = -topLight; break;
      }
      const QRgb p = pane.At(j, row);
      out.Set(j, row, std::clamp(qRed(p) + add, 0, 255), std::clamp(qGreen(p) + add, 0, 255),
              std::clamp(qBlue(p) + add, 0, 255));
    }
  }
  return out;
}

}  // namespace zv
