// フィルタ > エッジ and ほんのり光る: edges against the neighbour one column
// right and one row up, four of them with the spray dialog's values.
#include "dialogs/cell/spray_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// Builds a spray-dialog row whose setup only sets the dialog's mode before it shows; an empty
// range keeps the default of twice the height.
EditCommand SprayDialogRow(int id, const char* label, int mode, std::function<void(CZvImage&, const CSprayDlg&)> run,
                           std::function<int(const CZvImage&, const CSprayDlg&)> range = {}) {
  return WithDialog<CSprayDlg>(
      id, label, [mode](CSprayDlg& d, const CZvImage&) { d.m_mode = mode; }, std::move(run), kEditPlain, std::move(range));
}

}  // namespace

// The three middle rows read m_value1, plus m_value2 or m_color, from the spray dialog; 33065 asks
// for a progress range of nine times the height, e.g. 900 for a 100-row picture.
std::vector<EditCommand> EdgeCommands() {
  return {
      Plain(33019, "エッジ（黒ベース）", [](CZvImage& m) { m.EdgeXorBlackBase(); }),
      Plain(33020, "エッジ（白ベース）", [](CZvImage& m) { m.EdgeXorWhiteBase(); }),
      SprayDialogRow(33021, "エッジ（濃淡で描く）", 18,
                     [](CZvImage& m, const CSprayDlg& d) { m.EdgeShaded(d.m_value1, d.m_value2); }),
      SprayDialogRow(33022, "エッジ（指定色で描く）", 19,
                     [](CZvImage& m, const CSprayDlg& d) { m.EdgeGivenColor(d.m_value1, d.m_color); }),
      SprayDialogRow(33068, "エッジ（カラーで描く）", 27, [](CZvImage& m, const CSprayDlg& d) { m.EdgeInColor(d.m_value1); }),
      SprayDialogRow(
          33065, "ほんのり光る", 25, [](CZvImage& m, const CSprayDlg& d) { m.SoftGlow(d.m_value1); },
          [](const CZvImage& m, const CSprayDlg&) { return 9 * m.height; }),
  };
}

}  // namespace zv
