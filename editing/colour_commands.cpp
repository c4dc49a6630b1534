// 色補正: the colour corrections of the whole picture, and two commands
// without a menu item that put a colour-shifted copy of the picture in the
// overlay under a full mask.
#include "dialogs/tone/colour_balance_dlg.h"
#include "dialogs/tone/histogram_dlg.h"
#include "dialogs/tone/tone_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {
namespace {

template <class Dlg>
std::function<void(Dlg&, const CZvImage&)> Mode(int mode) {
  return [mode](Dlg& d, const CZvImage&) { d.m_mode = mode; };
}

}  // namespace

std::vector<EditCommand> ColourCommands() {
  return {
      WithDialog<CToneDlg>(32835, "明るさ", Mode<CToneDlg>(2),
                           [](CZvImage& m, const CToneDlg& d) { m.ChangeBrightness(short(d.m_value)); }),
      WithDialog<CToneDlg>(32834, "コントラスト", Mode<CToneDlg>(1),
                           [](CZvImage& m, const CToneDlg& d) {
                             const float v = float(d.m_value);
                             m.Levels(0.0f, 255.0f, v, 255.0f - v, 0);
                           }),
      WithDialog<CColorBalanceDlg>(32803, "色相・彩度", Mode<CColorBalanceDlg>(3),
                                   [](CZvImage& m, const CColorBalanceDlg& d) {
                                     m.ChangeHSB(short(d.m_value1), short(d.m_value2), short(d.m_value3));
                                   }),
      WithDialog<CColorBalanceDlg>(32805, "カラーバランス", Mode<CColorBalanceDlg>(1),
                                   [](CZvImage& m, const CColorBalanceDlg& d) {
                                     m.ChangeRGB(short(d.m_value1), short(d.m_value2), short(d.m_value3));
                                   }),
      WithDialog<CHistogramDlg>(32830, "ヒストグラム補正", {},
                                [](CZvImage& m, const CHistogramDlg& d) {
                                  m.Levels(0.0f, 255.0f, float(d.m_min), float(d.m_max), d.m_channel);
                                }),
      WithDialog<CColorBalanceDlg>(32831, "ガンマ補正", Mode<CColorBalanceDlg>(5),
                                   [](CZvImage& m, const CColorBalanceDlg& d) {
                                     m.Gamma(d.m_value1 * 0.1, d.m_value2 * 0.1, d.m_value3 * 0.1);
                                   }),
      WithDialog<CToneDlg>(32837, "二階調", Mode<CToneDlg>(4),
                           [](CZvImage& m, const CToneDlg& d) { m.Threshold(d.m_value); }),
      Plain(32833, "グレースケール", [](CZvImage& m) { m.Grayscale(); }),
      WithDialog<CToneDlg>(32836, "ポスタリゼーション", Mode<CToneDlg>(3),
                           [](CZvImage& m, const CToneDlg& d) { m.Posterize(d.m_value); }),
      Plain(32832, "反転", [](CZvImage& m) { m.Invert(); }),
      // The overlay holds the shifted copy and the full mask shows it: the
      // picture becomes that copy, as the dialog's preview showed it. Each is
      // a history state with a row of its own, named after its dialog.
      WithDialog<CColorBalanceDlg>(32806, "シアン・マゼンダ・イエロー　カラー調整", Mode<CColorBalanceDlg>(2),
                                   [](CZvImage& m, const CColorBalanceDlg& d) {
                                     m.FillMask(255);
                                     m.ChangeCMYToOverlay(short(d.m_value1), short(d.m_value2), short(d.m_value3));
                                     m.CopyOverlayToResult();
                                   }),
      WithDialog<CColorBalanceDlg>(32808, "平均色調整", Mode<CColorBalanceDlg>(4),
                                   [](CZvImage& m, const CColorBalanceDlg& d) {
                                     m.FillMask(255);
                                     m.ColorAverageToOverlay(BYTE(d.m_value1 & 0xFF), BYTE(d.m_value2 & 0xFF),
                                                             BYTE(d.m_value3 & 0xFF));
                                     m.CopyOverlayToResult();
                                   }),
  };
}

}  // namespace zv
