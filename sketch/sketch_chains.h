// The ink and sketch effects on a whole picture: the chains of picture
// routines that the ten commands run, and the two steps they share (dark
// edges on white, the softened overlay). Each chain starts from the result
// and ends with the new result alone: no source, overlay or mask is left.
#pragma once

class CZvImage;

namespace zv {

// The sketch dialog's values as the commands read them after OK.
struct SketchValues {
  int mode = 0;         // 0 カラーインク .. 9 コンテ画
  int direction = -1;   // radio index 0..8 (4, 中央, has no kernel)
  int sensitivity = 0;  // edge kernel half-size s
  int strength = 0;     // t, 1..s
  int texture = 0;      // 曖昧さ (ink), 筆圧 (modes 4-6) or 粗さ (modes 7-9)
  int tone = 0;         // 明るさ (ink, 10..70) or 濃度 (sketch, 0..254)
  int crispness = 0;    // くっきり (ink)
};

// Result := 255 − the source convolved with the edge kernel of
// (direction, sensitivity, strength), clamped. Without a kernel the result
// keeps its content.
void ApplySketchEdges(CZvImage& m, int direction, int sensitivity, int strength);

// The overlay blurred in place with PyramidKernel11 (divisor 472) `passes` times;
// nothing for passes outside 1..5.
void BlurSketchOverlay(CZvImage& m, int passes);

// The whole chain of v.mode (nothing for a mode outside 0..9).
void RunSketchChain(CZvImage& m, const SketchValues& v);

// The upper end of the chain's progress range for a picture of that height.
int SketchProgressRange(const SketchValues& v, int height);

// The 3 × 3 sharpening kernel of 筆圧 v (−1 around, 14 − v in the centre,
// divisor 6 − v, the sum of its entries).
void SketchSharpenKernel(int v, short kernel[9]);

}  // namespace zv
