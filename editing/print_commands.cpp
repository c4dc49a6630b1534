// フィルタ > …の印刷物: pictures reduced to two or three inks, in black and
// white, per channel, in one chosen ink on white, or in two chosen inks;
// each ends at 1:1 so the pattern is seen pixel for pixel.
#include "dialogs/tone/two_colour_dlg.h"
#include "editing/edit_families.h"
#include "editing/profile_colour_dlg.h"
#include "image/zv_image.h"

namespace zv {
namespace {

// The 4 × 4 Bayer order, each entry × 16, row by row.
struct OrderedDitherMatrix {
  // Built anew for each ordered command and passed on as a plain pointer to these 16 values.
  int m[16];
  OrderedDitherMatrix() {
    // The thresholds run from 0 to 240 in steps of 16 (15 becomes 240), and every ordered command
    // passes them with side 4.
    const int bayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    for (int i = 0; i < 16; ++i) m[i] = bayer[i] << 4;
  }
};

// Every print command carries this flag, and the one- and two-colour commands add
// kEditDialogInBracket to it.
constexpr unsigned kPrint = kEditActualSize;

// The dialog is told which profile entry to use, while the routine sees only the confirmed colour,
// not the dialog.
EditCommand OneColor(int id, const char* label, const char* entry, std::function<void(CZvImage&, COLORREF)> routine) {
  return WithDialog<CProfileColorDlg>(
      id, label, [entry](CProfileColorDlg& d, const CZvImage&) { d.m_entry = entry; },
      [routine](CZvImage& m, const CProfileColorDlg& d) { routine(m, d.m_color); }, kPrint | kEditDialogInBracket);
}

// Unlike OneColor, the routine gets the whole dialog. The three two-colour commands set modes 16,
// 17 and 18 in list order.
EditCommand TwoColor(int id, const char* label, int mode, std::function<void(CZvImage&, const CTwoColorDlg&)> routine) {
  return WithDialog<CTwoColorDlg>(
      id, label, [mode](CTwoColorDlg& d, const CZvImage&) { d.m_mode = mode; }, routine,
      kPrint | kEditDialogInBracket);
}

}  // namespace

// Entries come in display order, not id order: the mono and colour ids interleave from 32924 to
// 32929.
std::vector<EditCommand> PrintCommands() {
  return {
      Plain(32924, "モノクロの印刷物（組織的）", [](CZvImage& m) { m.OrderedDitherMono(OrderedDitherMatrix().m, 4); },
            kPrint),
      Plain(32926, "モノクロの印刷物（誤差拡散）", [](CZvImage& m) { m.ErrorDiffusionMono(); }, kPrint),
      Plain(32929, "モノクロの印刷物（３値化）", [](CZvImage& m) { m.ErrorDiffusion3LevelMono(); }, kPrint),
      Plain(32925, "カラーの印刷物（組織的）", [](CZvImage& m) { m.OrderedDitherColor(OrderedDitherMatrix().m, 4); },
            kPrint),
      Plain(32927, "カラーの印刷物（誤差拡散）", [](CZvImage& m) { m.ErrorDiffusionColor(); }, kPrint),
      Plain(32928, "カラーの印刷物（３値化）", [](CZvImage& m) { m.ErrorDiffusion3LevelColor(); }, kPrint),
      OneColor(33049, "単一色の印刷物（組織的）", "soshiki_color",
               [](CZvImage& m, COLORREF ink) { m.OrderedDitherOneColor(OrderedDitherMatrix().m, 4, ink); }),
      OneColor(33050, "単一色の印刷物（誤差拡散）", "gosakakusan_color",
               [](CZvImage& m, COLORREF ink) { m.ErrorDiffusionOneColor(ink); }),
      OneColor(33051, "単一色の印刷物（３値化）", "sanchi_color",
               [](CZvImage& m, COLORREF ink) { m.ErrorDiffusion3LevelOneColor(ink); }),
      TwoColor(33059, "２色の印刷物（組織的）", 16,
               [](CZvImage& m, const CTwoColorDlg& d) {
                 // The temporary matrix lives until the end of this statement, so m stays valid
                 // for the call. All three two-colour routines take m_color2 before m_color1.
                 m.OrderedDitherTwoColor(OrderedDitherMatrix().m, 4, d.m_color2, d.m_color1);
               }),
      TwoColor(33060, "２色の印刷物（誤差拡散）", 17,
               [](CZvImage& m, const CTwoColorDlg& d) { m.ErrorDiffusionTwoColor(d.m_color2, d.m_color1); }),
      TwoColor(33061, "２色の印刷物（３値化）", 18,
               [](CZvImage& m, const CTwoColorDlg& d) { m.ErrorDiffusion3LevelTwoColor(d.m_color2, d.m_color1); }),
  };
}

}  // namespace zv
