// フィルタ > モザイク: the cell mosaics with their dialogs.
#include <algorithm>

#include "dialogs/cell/cell_mosaic_dlgs.h"
#include "dialogs/cell/pattern_dlgs.h"
#include "dialogs/cell/spray_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// The random polygons' cells down: n × height / width, at least one (the
// routines divide by it).
int CellsDown(const CZvImage& m, int across) { return std::max(across * m.height / std::max(m.width, 1), 1); }

// Mode 0 gives triangles, and any other mode gives quads. The dialog's fineness limits come from
// the shorter side: a 400 × 300 picture gives a maximum of 150 and a minimum of 12.
EditCommand RandomPolygons(int id, const char* label, int mode) {
  return WithDialog<CRandomPolygonDlg>(
      id, label,
      [mode](CRandomPolygonDlg& d, const CZvImage& m) {
        d.m_mode = mode;
        const int shorter = std::min(m.width, m.height);
        d.m_finenessMax = shorter / 2;
        d.m_finenessMin = shorter / 25;
        d.m_imageWidth = m.width;
        d.m_imageHeight = m.height;
      },
      [mode](CZvImage& m, const CRandomPolygonDlg& d) {
        // Fineness is clamped to at least 1 so that the routines are never given 0 cells across.
        // For example, 20 across on 400 × 300 gives 15 cells down.
        const int n = std::max(d.m_fineness, 1);
        if (mode == 0)
          m.MosaicRandomTriangles(n, CellsDown(m, n));
        else
          m.MosaicRandomQuads(n, CellsDown(m, n));
      },
      kEditPlain,
      [](const CZvImage& m, const CRandomPolygonDlg& d) {
        const int n = std::max(d.m_fineness, 1);
        // The progress total is height + across × down, so 300 + 20 × 15 = 600.
        return m.height + n * CellsDown(m, n);
      });
}

// Mode 0 weaves squares, and any other mode weaves diagonals.
EditCommand Twill(int id, const char* label, int mode) {
  return WithDialog<CTwillDlg>(
      id, label, [mode](CTwillDlg& d, const CZvImage&) { d.m_mode = mode; },
      [mode](CZvImage& m, const CTwillDlg& d) {
        const int code = CTwillDlg::WeaveCode(d.m_type);
        // A weave code of 0 ends the command with the picture untouched.
        if (code == 0) return;
        // The shade slider is scaled by a factor that depends on the weave type.
        const double shade = double(d.m_shade) * CTwillDlg::ShadeFactor(d.m_type);
        if (mode == 0)
          m.MosaicWeaveSquare(d.m_radius, double(d.m_light), shade, code);
        else
          m.MosaicWeaveDiagonal(d.m_radius, double(d.m_light), shade, code);
      });
}

// Mode 0 gives triangles, 1 diamonds and 2 hexagons; any other mode leaves the picture as it was.
EditCommand Polygons(int id, const char* label, int mode) {
  return WithDialog<CPolygonMosaicDlg>(
      id, label, [mode](CPolygonMosaicDlg& d, const CZvImage&) { d.m_mode = mode; },
      [mode](CZvImage& m, const CPolygonMosaicDlg& d) {
        if (mode == 0) m.MosaicTriangles(d.m_side);
        if (mode == 1) m.MosaicDiamonds(d.m_side);
        if (mode == 2) m.MosaicHexagons(d.m_side);
      });
}

}  // namespace

std::vector<EditCommand> CellMosaicCommands() {
  return {
      WithDialog<CChocolateDlg>(32858, "板チョコ", {}, [](CZvImage& m, const CChocolateDlg& d) {
        // The same relief value fills both short arguments.
        const short relief = short(d.m_relief);
        // Feed direction 0 runs horizontally and 1 vertically; any other value changes nothing.
        if (d.m_feedDirection == 0)
          m.MosaicChocolateFeedHorizontal(d.m_width, d.m_length, d.m_depth, relief, relief, d.m_feed);
        if (d.m_feedDirection == 1)
          m.MosaicChocolateFeedVertical(d.m_width, d.m_length, d.m_depth, relief, relief, d.m_feed);
      }),
      WithDialog<CCylinderDlg>(32861, "円筒", {}, [](CZvImage& m, const CCylinderDlg& d) {
        // A round direction other than 0 or 1 returns early. Direction 1 is passed as across =
        // true.
        if (d.m_roundDirection != 0 && d.m_roundDirection != 1) return;
        // The shade slider counts in tenths, so 7 gives 0.7; light is passed unscaled.
        const double light = double(d.m_light), shade = double(d.m_shade) * 0.1;
        const bool across = d.m_roundDirection == 1;
        if (d.m_feedDirection == 0)
          m.MosaicCylinderFeedHorizontal(d.m_width, d.m_length, light, shade, across, d.m_feed);
        if (d.m_feedDirection == 1)
          m.MosaicCylinderFeedVertical(d.m_width, d.m_length, light, shade, across, d.m_feed);
      }),
      WithDialog<CCrystalDlg>(32862, "結晶", {}, [](CZvImage& m, const CCrystalDlg& d) {
        // Crystal type 0 grows up and type 1 grows down; any other type does nothing.
        if (d.m_type == 0) m.MosaicCrystalUp(d.m_radius, double(d.m_light), double(d.m_shade) * 0.1);
        if (d.m_type == 1) m.MosaicCrystalDown(d.m_radius, double(d.m_light), double(d.m_shade) * 0.1);
      }),
      WithDialog<CCircleMosaicDlg>(
          32860, "円形", {}, [](CZvImage& m, const CCircleMosaicDlg& d) { m.MosaicCircle(d.m_radius, d.m_squareness); },
          kEditPlain, [](const CZvImage& m, const CCircleMosaicDlg&) { return 3 * m.height; }),
      WithDialog<CBeadsDlg>(32859, "ビーズ", {}, [](CZvImage& m, const CBeadsDlg& d) {
        const double light = double(d.m_light), shade = double(d.m_shade) * 0.1;
        // Overlap 0 gives single beads and 1 gives double beads; any other value does nothing.
        if (d.m_overlap == 0) m.MosaicBeadsSingle(d.m_radius, light, shade, d.m_squareness);
        if (d.m_overlap == 1) m.MosaicBeadsDouble(d.m_radius, light, shade, d.m_squareness);
      }),
      Twill(32863, "斜め組織", 1),
      Twill(32864, "縦横組織", 0),
      RandomPolygons(32940, "ランダムな三角形", 0),
      RandomPolygons(32941, "ランダムな四角形", 1),
      Polygons(32957, "正三角形", 0),
      Polygons(32958, "ひし形", 1),
      Polygons(32959, "正六角形", 2),
      WithDialog<CSprayDlg>(
          33001, "ランダム（横）", [](CSprayDlg& d, const CZvImage&) { d.m_mode = 12; },
          [](CZvImage& m, const CSprayDlg& d) { m.StreakHorizontal(d.m_value1, d.m_value2); }),
      WithDialog<CSprayDlg>(
          33002, "ランダム（縦）", [](CSprayDlg& d, const CZvImage&) { d.m_mode = 13; },
          [](CZvImage& m, const CSprayDlg& d) { m.StreakVertical(d.m_value1, d.m_value2); }),
  };
}

}  // namespace zv
