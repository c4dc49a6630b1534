// フィルタ > 輪郭 and フィルタ > スケッチ: 輪郭を描く on the edge kernel, and the
// three ink and seven sketch effects on their chains.
#include "editing/edit_families.h"
#include "image/zv_image.h"
#include "sketch/contour_dlg.h"
#include "sketch/edge_kernel.h"
#include "sketch/sketch_chains.h"
#include "sketch/sketch_dlg.h"

namespace zv {
namespace {

// The chain runs on the buffers as they stand and leaves the result alone.
EditCommand Sketch(int id, const char* label, int mode) {
  return WithDialog<CSketchDlg>(
      id, label, [mode](CSketchDlg& d, const CZvImage&) { d.m_mode = mode; },
      [](CZvImage& m, const CSketchDlg& d) { RunSketchChain(m, d.Values()); }, kEditOnBuffers,
      [](const CZvImage& m, const CSketchDlg& d) { return SketchProgressRange(d.Values(), m.height); });
}

}  // namespace

std::vector<EditCommand> SketchCommands() {
  return {
      // Without a kernel (中央, a strength above the sensitivity) the picture
      // is recorded unchanged.
      WithDialog<CContourDlg>(32879, "輪郭を描く", nullptr,
                              [](CZvImage& m, const CContourDlg& d) {
                                const auto k = DirectionalEdgeKernelBottomUp(d.m_direction, d.m_sensitivity,
                                                                             d.m_strength);
                                if (k) m.Convolve(k->weights.data(), k->size, 1);
                              }),
      Sketch(32920, "カラーインク", 0),
      Sketch(32921, "水墨画", 1),
      Sketch(32923, "黒インク", 2),
      Sketch(32942, "トレース", 3),
      Sketch(32943, "色鉛筆", 4),
      Sketch(32944, "鉛筆", 5),
      Sketch(32945, "ペン", 6),
      Sketch(32946, "パステル画", 7),
      Sketch(33066, "パステル画", 7),
      Sketch(32947, "木炭画", 8),
      Sketch(32948, "コンテ画", 9),
  };
}

}  // namespace zv
