// フィルタ: blinds, the two-colour and single-hue colour filters, the
// stripes and densities, and the hue gradients.
#include "dialogs/tone/blinds_dlg.h"
#include "dialogs/tone/hue_filter_dlg.h"
#include "dialogs/tone/hue_gradient_dlg.h"
#include "dialogs/tone/two_colour_dlg.h"
#include "editing/edit_families.h"
#include "editing/profile_colour_dlg.h"
#include "image/zv_image.h"

namespace zv {
namespace {

// The dialog gets the command's mode before it opens. The brightness slider counts in tenths, so
// 12 gives 1.2.
EditCommand Blinds(int id, const char* label, int mode, void (CZvImage::*routine)(int, double)) {
  return WithDialog<CBlindsDlg>(
      id, label, [mode](CBlindsDlg& d, const CZvImage&) { d.m_mode = mode; },
      [routine](CZvImage& m, const CBlindsDlg& d) { (m.*routine)(d.m_width, double(d.m_brightness1) * 0.1); });
}

// Same as Blinds, with a second brightness, also in tenths, for the two-way patterns.
EditCommand Blinds2(int id, const char* label, int mode, void (CZvImage::*routine)(int, double, double)) {
  return WithDialog<CBlindsDlg>(
      id, label, [mode](CBlindsDlg& d, const CZvImage&) { d.m_mode = mode; },
      [routine](CZvImage& m, const CBlindsDlg& d) {
        (m.*routine)(d.m_width, double(d.m_brightness1) * 0.1, double(d.m_brightness2) * 0.1);
      });
}

// The dialog is given the profile entry name before it opens, and the routine receives the colour
// the dialog holds when it closes.
EditCommand Stripes(int id, const char* label, const char* entry, void (CZvImage::*routine)(COLORREF)) {
  return WithDialog<CProfileColorDlg>(
      id, label, [entry](CProfileColorDlg& d, const CZvImage&) { d.m_entry = entry; },
      [routine](CZvImage& m, const CProfileColorDlg& d) { (m.*routine)(d.m_color); }, kEditDialogInBracket);
}

// The interval is multiplied by factor, which defaults to 1. The rotation gradient passes 5, so an
// interval of 3 becomes 15.
EditCommand HueGradient(int id, const char* label, int mode, void (CZvImage::*routine)(int, int), int factor = 1) {
  return WithDialog<CHueGradientDlg>(
      id, label, [mode](CHueGradientDlg& d, const CZvImage&) { d.m_mode = mode; },
      [routine, factor](CZvImage& m, const CHueGradientDlg& d) { (m.*routine)(d.m_interval * factor, d.m_baseHue); });
}

}  // namespace

std::vector<EditCommand> ColourFilterCommands() {
  return {
      Blinds(32930, "ブラインド（縦方向）", 1, &CZvImage::BlindsVertical),
      Blinds(32931, "ブラインド（横方向）", 0, &CZvImage::BlindsHorizontal),
      Blinds(32932, "ブラインド（左斜め)", 2, &CZvImage::BlindsLeftDiagonal),
      Blinds(32933, "ブラインド（右斜め)", 3, &CZvImage::BlindsRightDiagonal),
      Blinds2(32937, "ブラインド（縦横）", 4, &CZvImage::BlindsVerticalHorizontal),
      Blinds2(32938, "ブラインド（両斜め）", 5, &CZvImage::BlindsBothDiagonals),
      WithDialog<CTwoColorDlg>(
          32972, "カラーフィルタ（２色指定）", [](CTwoColorDlg& d, const CZvImage&) { d.m_mode = 1; },
          [](CZvImage& m, const CTwoColorDlg& d) {
            // The filter takes the dialog's separate byte channels, not its COLORREF values.
            m.TwoColorFilter(d.m_red1, d.m_green1, d.m_blue1, d.m_red2, d.m_green2, d.m_blue2);
          }),
      WithDialog<CHueFilterDlg>(32981, "カラーフィルタ（単一色相）", {},
                                [](CZvImage& m, const CHueFilterDlg& d) { m.SingleHueFilter(short(d.m_hue)); }),
      Stripes(33039, "ストライプ（水平）", "stripe1", &CZvImage::ColorFilterStripesHorizontal),
      Stripes(33040, "ストライプ（垂直）", "stripe2", &CZvImage::ColorFilterStripesVertical),
      Stripes(33041, "カラーフィルタ（高濃度）", "stripe3", &CZvImage::ColorFilterHighDensity),
      Stripes(33042, "カラーフィルタ（低濃度）", "stripe4", &CZvImage::ColorFilterLowDensity),
      Stripes(33046, "カラーフィルタ（中濃度）", "stripe5", &CZvImage::ColorFilterMediumDensity),
      HueGradient(32982, "色相グラデーション（水平）", 0, &CZvImage::HueGradientHorizontal),
      HueGradient(32983, "色相グラデーション（垂直）", 1, &CZvImage::HueGradientVertical),
      HueGradient(32984, "色相グラデーション（左斜め）", 2, &CZvImage::HueGradientLeftDiagonal),
      HueGradient(32985, "色相グラデーション（同心円）", 3, &CZvImage::HueGradientConcentric),
      HueGradient(32986, "色相グラデーション（回転）", 4, &CZvImage::HueGradientRotation, 5),
      HueGradient(32987, "色相グラデーション（右斜め）", 5, &CZvImage::HueGradientRightDiagonal),
      WithDialog<CHueGradientDlg>(
          32988, "色相グラデーション（正六角形回転）", [](CHueGradientDlg& d, const CZvImage&) { d.m_mode = 6; },
          [](CZvImage& m, const CHueGradientDlg& d) {
            // The hexagon side comes first, and the interval is scaled by 5 as in the plain
            // rotation.
            m.HueGradientHexagonRotation(d.m_side, d.m_interval * 5, d.m_baseHue);
          }),
  };
}

}  // namespace zv
