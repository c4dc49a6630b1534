// フィルタ > ライン, スプレー, パイル, 明るさパイル and ランダムタイル: random
// displacements and runs with the values of the spray, moving-spray and pile
// dialogs. Every routine seeds the generator with 0.
#include "dialogs/cell/pile_dlg.h"
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/cell/spray_move_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

namespace {

using PileRoutine = void (CZvImage::*)(int, double, int, bool);

// Spray commands share CSprayDlg, and the preparing lambda only sets m_mode. When range is given,
// it computes an int from the picture and is handed to WithDialog with kEditPlain. The default is
// empty, and only the vertical line supplies one.
EditCommand SprayRow(int id, const char* label, int mode, std::function<void(CZvImage&, const CSprayDlg&)> run,
                     std::function<int(const CZvImage&, const CSprayDlg&)> range = {}) {
  return WithDialog<CSprayDlg>(
      id, label, [mode](CSprayDlg& d, const CZvImage&) { d.m_mode = mode; }, std::move(run), kEditPlain, std::move(range));
}

// With 光沢あり the routine of the command's own direction brightens; with
// 光沢なし the opposite routine darkens. Random tiles take their step from
// the third slider and their band from the second.
EditCommand PileRow(int id, const char* label, int mode, PileRoutine glossy, PileRoutine matt) {
  // Modes 4 to 7 are the random tiles, 0 to 3 the piles and 8 to 11 the brightness piles.
  const bool tiles = mode >= 4 && mode <= 7;
  // A mode % 4 of 2 or 3 is a vertical direction: mode 10 gives 2, so 明るさパイル（上から下へ） counts as
  // columns.
  const bool columns = mode % 4 >= 2;
  // The range callback returns width + height for columns and 2 × height for rows, so a 640 × 480
  // picture gives 1120 or 960.
  return WithDialog<CPileDlg>(
      id, label, [mode](CPileDlg& d, const CZvImage&) { d.m_mode = mode; },
      [tiles, glossy, matt](CZvImage& m, const CPileDlg& d) {
        // A slider value of 15 gives a step of 1.5. Tiles read m_tileShading, and the others read
        // m_shadingOrThickness.
        const double step = (tiles ? d.m_tileShading : d.m_shadingOrThickness) * 0.1;
        // Only tiles have a band wider than 1, taken from the slider that piles use for the step.
        const int band = tiles ? d.m_shadingOrThickness : 1;
        // Index 0 of m_gloss chooses the glossy routine, and the same flag is also passed to
        // whichever routine runs.
        const bool gloss = d.m_gloss == 0;
        (m.*(gloss ? glossy : matt))(d.m_length, step, band, gloss);
      },
      kEditPlain,
      [columns](const CZvImage& m, const CPileDlg&) { return columns ? m.width + m.height : 2 * m.height; });
}

}  // namespace

std::vector<EditCommand> SprayPileCommands() {
  // Shared by the vertical line only: the horizontal line and every spray pass no range.
  const auto widthAndHeight = [](const CZvImage& m, const CSprayDlg&) { return m.width + m.height; };
  // Each PileRow names the glossy routine first and its opposite second. Random tiles reuse the
  // pile routines and differ only by mode.
  return {
      SprayRow(32997, "ライン（水平）", 9, [](CZvImage& m, const CSprayDlg& d) { m.StreakHorizontal(d.m_value1, 1); }),
      SprayRow(32998, "ライン（垂直）", 10, [](CZvImage& m, const CSprayDlg& d) { m.StreakVertical(d.m_value1, 1); },
               widthAndHeight),
      PileRow(33003, "パイル（左から右へ）", 0, &CZvImage::PileRowsForward, &CZvImage::PileRowsBackward),
      PileRow(33008, "パイル（右から左へ）", 1, &CZvImage::PileRowsBackward, &CZvImage::PileRowsForward),
      PileRow(33009, "パイル（上から下へ）", 2, &CZvImage::PileColumnsDown, &CZvImage::PileColumnsUp),
      PileRow(33010, "パイル（下から上へ）", 3, &CZvImage::PileColumnsUp, &CZvImage::PileColumnsDown),
      PileRow(33052, "明るさパイル（左から右へ）", 8, &CZvImage::BrightPileRowsForward, &CZvImage::BrightPileRowsBackward),
      PileRow(33053, "明るさパイル（右から左へ）", 9, &CZvImage::BrightPileRowsBackward, &CZvImage::BrightPileRowsForward),
      PileRow(33054, "明るさパイル（上から下へ）", 10, &CZvImage::BrightPileColumnsDown, &CZvImage::BrightPileColumnsUp),
      PileRow(33055, "明るさパイル（下から上へ）", 11, &CZvImage::BrightPileColumnsUp, &CZvImage::BrightPileColumnsDown),
      PileRow(33011, "ランダムタイル（左から右へ）", 4, &CZvImage::PileRowsForward, &CZvImage::PileRowsBackward),
      PileRow(33012, "ランダムタイル（右から左へ）", 5, &CZvImage::PileRowsBackward, &CZvImage::PileRowsForward),
      PileRow(33013, "ランダムタイル（上から下へ）", 6, &CZvImage::PileColumnsDown, &CZvImage::PileColumnsUp),
      PileRow(33014, "ランダムタイル（下から上へ）", 7, &CZvImage::PileColumnsUp, &CZvImage::PileColumnsDown),
      SprayRow(32911, "スプレー（均等）", 0, [](CZvImage& m, const CSprayDlg& d) { m.SprayUniform(d.m_value1); }),
      SprayRow(33067, "スプレー（輪郭）", 26,
               [](CZvImage& m, const CSprayDlg& d) { m.SprayOutline(d.m_value1, d.m_value2); }),
      SprayRow(32990, "スプレー（水平）", 4, [](CZvImage& m, const CSprayDlg& d) { m.SprayHorizontal(d.m_value1); }),
      SprayRow(32991, "スプレー（垂直）", 5, [](CZvImage& m, const CSprayDlg& d) { m.SprayVertical(d.m_value1); }),
      SprayRow(32992, "スプレー（右上がり）", 6, [](CZvImage& m, const CSprayDlg& d) { m.SprayRisingRight(d.m_value1); }),
      SprayRow(32993, "スプレー（左上がり）", 7, [](CZvImage& m, const CSprayDlg& d) { m.SprayRisingLeft(d.m_value1); }),
      SprayRow(32994, "スプレー（任意の角度）", 8,
               [](CZvImage& m, const CSprayDlg& d) { m.SprayAngle(d.m_value1, d.m_value2); }),
      WithDialog<CSprayMoveDlg>(32996, "スプレー（移動）", {}, [](CZvImage& m, const CSprayMoveDlg& d) {
        // 0 is right to left and 1 is left to right. The dialog's centre point is read only by the
        // last case.
        switch (d.m_direction) {
          case 0: m.SprayMoveRightToLeft(d.m_radius); break;
          case 1: m.SprayMoveLeftToRight(d.m_radius); break;
          case 2: m.SprayMoveTopToBottom(d.m_radius); break;
          case 3: m.SprayMoveBottomToTop(d.m_radius); break;
          case 4: m.SprayMoveFromCentre(d.m_radius); break;
          // Every value outside 0 to 4, negative ones included, lands here.
          default: m.SprayMoveFromPoint(d.m_radius, d.m_centre.x, d.m_centre.y); break;
        }
      }),
      SprayRow(33069, "スプレー（白く）", 28, [](CZvImage& m, const CSprayDlg& d) { m.SprayWhite(d.m_value1); }),
  };
}

}  // namespace zv
