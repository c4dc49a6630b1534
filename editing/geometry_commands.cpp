// 編集: flips and quarter and half turns of the whole picture, resizing and
// smooth shrinking, and patterns of reduced copies.
#include "dialogs/tone/reduced_image_dlg.h"
#include "dialogs/tone/resize_dlg.h"
#include "dialogs/tone/smooth_shrink_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

// Only the two quarter turns and the two resizes carry kEditRefit, because they are the rows here
// that can change the picture's width or height; the half turn keeps both.
std::vector<EditCommand> GeometryCommands() {
  // A quarter turn's progress range is width plus height, e.g. 640 × 480 gives 1120, instead of
  // the default of twice the height.
  const auto turnRange = [](const CZvImage& m) { return m.width + m.height; };
  return {
      Plain(32874, "水平方向に反転", [](CZvImage& m) { m.FlipHorizontal(); }),
      Plain(32873, "垂直方向に反転", [](CZvImage& m) { m.FlipVertical(); }),
      Plain(32875, "水平・垂直に反転", [](CZvImage& m) { m.FlipBoth(); }),
      Plain(32967, "時計回りに90度回転", [](CZvImage& m) { m.Rotate90Clockwise(); }, kEditRefit, turnRange),
      Plain(32968, "反時計回りに90度回転", [](CZvImage& m) { m.Rotate90Counterclockwise(); }, kEditRefit, turnRange),
      Plain(32969, "180度回転", [](CZvImage& m) { m.Rotate180(); }),
      WithDialog<CResizeDlg>(
          33006, "拡大・縮小",
          [](CResizeDlg& d, const CZvImage& m) {
            // Mode 0 is set before the dialog shows, and the size fields start at the current
            // width and height, so confirming without edits asks for the same size.
            d.m_mode = 0;
            d.m_newWidth = m.width;
            d.m_newHeight = m.height;
          },
          [](CZvImage& m, const CResizeDlg& d) {
            // Only interpolation 0 and 1 run a routine; any other value leaves the picture
            // unchanged, though the run still reports a range of twice the new height.
            if (d.m_interpolation == 0)
              m.ResizeNearest(d.m_newWidth, d.m_newHeight);
            else if (d.m_interpolation == 1)
              m.ResizeBilinear(d.m_newWidth, d.m_newHeight);
          },
          kEditRefit, [](const CZvImage&, const CResizeDlg& d) { return 2 * d.m_newHeight; }),
      WithDialog<CSmoothShrinkDlg>(
          33007, "綺麗に縮小",
          [](CSmoothShrinkDlg& d, const CZvImage& m) {
            // Presets the target size to the current size; this dialog gets no mode.
            d.m_newWidth = m.width;
            d.m_newHeight = m.height;
          },
          [](CZvImage& m, const CSmoothShrinkDlg& d) { m.ShrinkSmooth(d.m_newWidth, d.m_newHeight, d.IgnoredColor()); },
          kEditRefit, [](const CZvImage&, const CSmoothShrinkDlg& d) { return 2 * d.m_newHeight; }),
      Plain(33043, "水平に半分を反転", [](CZvImage& m) { m.HalfFlipHorizontal(); }),
      Plain(33044, "垂直に半分を反転", [](CZvImage& m) { m.HalfFlipVertical(); }),
      Plain(33045, "水平・垂直に半分を反転", [](CZvImage& m) { m.HalfFlipBoth(); }),
      WithDialog<CReducedImageDlg>(
          33056, "縮小画像（織り込む）", [](CReducedImageDlg& d, const CZvImage&) { d.m_mode = 1; },
          [](CZvImage& m, const CReducedImageDlg& d) { m.ReducedImageWoven(d.m_divisor); }),
      WithDialog<CReducedImageDlg>(
          33057, "縮小画像（半透明）", [](CReducedImageDlg& d, const CZvImage&) { d.m_mode = 2; },
          [](CZvImage& m, const CReducedImageDlg& d) { m.ReducedImageTranslucent(d.m_divisor); }),
      WithDialog<CReducedImageDlg>(
          33058, "縮小画像（万華鏡）", [](CReducedImageDlg& d, const CZvImage&) { d.m_mode = 3; },
          [](CZvImage& m, const CReducedImageDlg& d) { m.ReducedImageKaleidoscope(d.m_divisor); }),
  };
}

}  // namespace zv
