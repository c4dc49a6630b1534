/*
 * Runs the ink and sketch effects on a CZvImage as chains of buffer steps. RunSketchChain sends
 * modes 0..2 to the ink chain and modes 3..9 to the trace chain. Both chains use ApplySketchEdges
 * and the picture's own routines, and the ink chain also uses BlurSketchOverlay. Between routines
 * the chains copy the result into the source. SketchProgressRange gives each chain's progress
 * range.
 */
#include "sketch/sketch_chains.h"

#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"
#include "sketch/edge_kernel.h"

namespace zv {

void SketchSharpenKernel(int v, short kernel[9]) {
  // The eight −1 entries plus the centre 14 − v sum to 6 − v; for v = 2 the centre is 12 and the
  // sum is 4.
  for (int i = 0; i < 9; ++i) kernel[i] = -1;
  kernel[4] = short(14 - v);
}

void ApplySketchEdges(CZvImage& m, int direction, int sensitivity, int strength) {
  const auto kernel = DirectionalEdgeKernelBottomUp(direction, sensitivity, strength);
  // Without a kernel (中央 or values out of range) the result is left as it was.
  if (!kernel) return;
  m.ConvolveInverted(kernel->weights.data(), kernel->size, 1);
}

void BlurSketchOverlay(CZvImage& m, int passes) {
  if (passes < 1 || passes > 5) return;
  for (int i = 0; i < passes; ++i) m.ConvolveOverlay(fx::PyramidKernel11, 11, fx::kPyramidDivisor);
}

namespace {

// Ink: the softened picture through the metal curve, its edges, then the
// stretch (カラーインク, 水墨画) or the threshold (黒インク) by くっきり.
void InkChain(CZvImage& m, const SketchValues& v) {
  // The blur works on an overlay copy of the result, and the blurred overlay then becomes the
  // source of the metal curve.
  m.CopyResultToOverlay();
  BlurSketchOverlay(m, v.texture);
  m.CopyOverlayToSource();
  m.FreeOverlay();
  // Only カラーインク takes the colour curve; tone 30 gives a curve value of 50.
  if (v.mode == 0)
    m.MetalColor(80 - v.tone);
  else
    m.MetalGray(80 - v.tone);
  m.CopyResultToSource();
  ApplySketchEdges(m, v.direction, v.sensitivity, v.strength);
  m.CopyResultToSource();
  // 黒インク thresholds at くっきり; the other two stretch between くっきり and 255 − くっきり.
  if (v.mode == 2)
    m.Threshold(v.crispness);
  else
    m.Levels(0.0f, 255.0f, float(v.crispness), float(255 - v.crispness), 0);
  m.FreeSource();
  m.FreeMask();
}

// Trace: the picture's own colours along its edges on white paper, then per
// mode sharpening or grain, and levels or threshold by 濃度.
void TraceChain(CZvImage& m, const SketchValues& v) {
  // The overlay keeps the original colours for Compose, while the source takes the result for the
  // edge step.
  m.CopyResultToOverlay();
  m.CopyResultToSource();
  ApplySketchEdges(m, v.direction, v.sensitivity, v.strength);
  m.CopyResultToSource();
  // The grey edge picture, inverted, becomes the mask. Compose then joins the white source and the
  // original overlay under that mask.
  m.Grayscale();
  m.CopyResultToMask();
  m.InvertMask();
  m.FillSource(255, 255, 255);
  m.Compose();
  m.FreeSource();
  m.FreeOverlay();
  m.FreeMask();
  // トレース ends here.
  if (v.mode == 3) return;

  // Modes 4..6 sharpen by 筆圧 (only for 1..5); modes 7..9 spray by 粗さ.
  if (v.mode <= 6) {
    if (v.texture >= 1 && v.texture <= 5) {
      short sharpen[9];
      SketchSharpenKernel(v.texture, sharpen);
      m.CopyResultToSource();
      m.Convolve(sharpen, 3, 6 - v.texture);
    }
  } else {
    m.CopyResultToSource();
    m.SprayUniform(v.texture);
  }
  m.CopyResultToSource();
  // ペン and コンテ画 threshold at 濃度; the rest run levels from 濃度.
  if (v.mode == 6 || v.mode == 9)
    m.Threshold(v.tone);
  else
    m.Levels(0.0f, 255.0f, float(v.tone), 255.0f, 0);
  // 鉛筆 and 木炭画 end in grey.
  if (v.mode == 5 || v.mode == 8) {
    m.CopyResultToSource();
    m.Grayscale();
  }
  m.FreeSource();
}

}  // namespace

void RunSketchChain(CZvImage& m, const SketchValues& v) {
  // Without a result buffer nothing runs.
  if (!m.resultPixels) return;
  if (v.mode >= 0 && v.mode <= 2)
    InkChain(m, v);
  else if (v.mode >= 3 && v.mode <= 9)
    TraceChain(m, v);
}

int SketchProgressRange(const SketchValues& v, int height) {
  // Passes per mode, plus the texture blur passes in the ink modes. Mode 0 with texture 2 on 100
  // rows gives (4 + 2) × 100 = 600; an unknown mode gives 2 × height.
  static constexpr int kPasses[10] = {4, 5, 4, 4, 6, 7, 6, 6, 7, 6};
  if (v.mode < 0 || v.mode > 9) return 2 * height;
  const int passes = kPasses[v.mode] + (v.mode <= 2 ? v.texture : 0);
  return passes * height;
}

}  // namespace zv
