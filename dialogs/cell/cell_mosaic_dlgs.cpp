/*
 * Wires each mosaic dialog to its cell preview. In each dialog the constructor binds sliders and
 * radio groups to the result members and names the radios that redraw the preview. OnInitDialog
 * first runs the base, then sets ranges and default checks. Preview reads the live controls rather
 * than the members, scales the shade, and runs the preview on the pane's region through OnCells.
 */
#include "dialogs/cell/cell_mosaic_dlgs.h"

#include <algorithm>

#include "dialogs/cell/cell_dialog_region.h"
#include "dialogs/cell/cell_mosaic_previews.h"

using zv::CellRegion;
using zv::OnCells;

// ---- beads --------------------------------------------------------------------

CBeadsDlg::CBeadsDlg() : CEffectPreviewDlg(148, Variant::Region) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_light);
  ExchangeSlider(1068, &m_shade);
  ExchangeSlider(1069, &m_squareness);
  ExchangeRadio(1059, &m_overlap);
  // Preview reads these radios' checked state directly, so a click on either must redraw.
  RepaintOnClick({1059, 1060});
}

bool CBeadsDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 3, 100, 10);
  SetValueSlider(1067, 1056, 0, 255, 100);
  SetValueSlider(1068, 1057, 0, 255, 100);
  SetValueSlider(1069, 1061, 0, 50, 0);
  CheckDlgButton(1059, 1);
  return true;
}

// The row callback goes unused; the whole region is done in one call.
CBeadsDlg::PreviewImage CBeadsDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int radius = GetSliderPos(1066), squareness = GetSliderPos(1069);
  // The shade slider counts tenths: position 100 becomes a factor of 10 per unit of cell height,
  // while light is added as it stands.
  const double light = GetSliderPos(1067), shade = GetSliderPos(1068) * 0.1;
  // Two layers follow the second radio. The first is checked at start, so the preview opens with
  // single beads.
  const bool twoLayers = IsDlgButtonChecked(1060) != 0;
  return OnCells(region, [&](const CellRegion& r) {
    return zv::PreviewBeads(r, radius, light, shade, squareness, twoLayers);
  });
}

// ---- crystal --------------------------------------------------------------------

CCrystalDlg::CCrystalDlg() : CEffectPreviewDlg(152, Variant::Region) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_light);
  ExchangeSlider(1068, &m_shade);
  ExchangeRadio(1060, &m_type);
  RepaintOnClick({1060, 1061});
}

bool CCrystalDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 3, 100, 10);
  SetValueSlider(1067, 1056, 0, 255, 100);
  SetValueSlider(1068, 1057, 0, 255, 100);
  CheckDlgButton(1060, 1);
  return true;
}

CCrystalDlg::PreviewImage CCrystalDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int radius = GetSliderPos(1066);
  const double light = GetSliderPos(1067), shade = GetSliderPos(1068) * 0.1;
  if (IsDlgButtonChecked(1060))
    return OnCells(region, [&](const CellRegion& r) { return zv::PreviewCrystalUp(r, radius, light, shade); });
  if (IsDlgButtonChecked(1061))
    return OnCells(region, [&](const CellRegion& r) { return zv::PreviewCrystalDown(r, radius, light, shade); });
  // With neither crystal radio checked, the region comes back unchanged.
  return region;
}

// ---- twill ------------------------------------------------------------------------

namespace {

// The type radios in the group's order; the weave codes of the types.
constexpr int kTwillTypes[12] = {1187, 1062, 1195, 1072, 1060, 1061, 1193, 1194, 1059, 1188, 1073, 1075};
// kWeaveCodes[k] belongs to radio kTwillTypes[k]. For example, index 4 (radio 1060) has code 2.
constexpr int kWeaveCodes[12] = {5, 4, 10, 9, 2, 3, 7, 8, 1, 6, 11, 12};

}  // namespace

// Indices outside 0..11, −1 for no selection among them, give code 0.
int CTwillDlg::WeaveCode(int type) { return type >= 0 && type < 12 ? kWeaveCodes[type] : 0; }

// Types 8 and 9 take 1/255, so slider 255 means a factor of 1. All other types take tenths.
double CTwillDlg::ShadeFactor(int type) { return type == 8 || type == 9 ? 1.0 / 255 : 0.1; }

CTwillDlg::CTwillDlg() : CEffectPreviewDlg(154, Variant::Region) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_light);
  ExchangeSlider(1068, &m_shade);
  ExchangeRadio(1187, &m_type);
  // Every one of the twelve type radios redraws the preview on its own click.
  for (int id : kTwillTypes) RepaintOnClick({id});
}

bool CTwillDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // m_mode has to be set before the dialog initialises. Values other than 0 and 1 leave the title
  // as it is.
  if (m_mode == 0) setWindowTitle(QStringLiteral("縦横組織"));
  if (m_mode == 1) setWindowTitle(QStringLiteral("斜め組織"));
  SetValueSlider(1066, 1055, 3, 100, 10);
  SetValueSlider(1067, 1056, 0, 255, 100);
  SetValueSlider(1068, 1057, 0, 255, 100);
  CheckDlgButton(1187, 1);
  return true;
}

CTwillDlg::PreviewImage CTwillDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int type = GetRadioIndex(1187);
  // A negative index means no type is checked, and the region is shown unprocessed.
  if (type < 0) return region;
  const int radius = GetSliderPos(1066);
  const double light = GetSliderPos(1067), shade = GetSliderPos(1068) * ShadeFactor(type);
  // The preview gets the type index, not its weave code, and picks its height formula by that
  // index.
  return OnCells(region, [&](const CellRegion& r) { return zv::PreviewTwill(r, m_mode, type, radius, light, shade); });
}

// ---- cylinder -------------------------------------------------------------------------

CCylinderDlg::CCylinderDlg() : CEffectPreviewDlg(151, Variant::Region) {
  ExchangeRadio(1059, &m_feedDirection);
  ExchangeRadio(1072, &m_roundDirection);
  ExchangeSlider(1066, &m_width);
  ExchangeSlider(1067, &m_length);
  ExchangeSlider(1068, &m_light);
  ExchangeSlider(1069, &m_shade);
  ExchangeSlider(1070, &m_feed);
  RepaintOnClick({1059, 1060, 1072, 1073});
}

bool CCylinderDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 1, 300, 100);
  SetValueSlider(1067, 1056, 1, 300, 50);
  SetValueSlider(1068, 1057, 0, 255, 100);
  SetValueSlider(1069, 1061, 0, 255, 50);
  // A feed of 1 gives each band an offset of zero, so the cells line up.
  SetValueSlider(1070, 1062, 1, 10, 1, zv::FormatFraction);
  CheckDlgButton(1059, 1);
  CheckDlgButton(1072, 1);
  return true;
}

CCylinderDlg::PreviewImage CCylinderDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int w = GetSliderPos(1066), l = GetSliderPos(1067), feed = GetSliderPos(1070);
  const double light = GetSliderPos(1068), shade = GetSliderPos(1069) * 0.1;
  // The initial checks make feedAcross true and across false: rows shifted sideways, rounding
  // along the length.
  const bool across = IsDlgButtonChecked(1073) != 0, feedAcross = IsDlgButtonChecked(1059) != 0;
  return OnCells(region, [&](const CellRegion& r) {
    return zv::PreviewCylinder(r, w, l, light, shade, across, feed, feedAcross);
  });
}

// ---- chocolate bar ------------------------------------------------------------------------

CChocolateDlg::CChocolateDlg() : CEffectPreviewDlg(150, Variant::Region) {
  ExchangeSlider(1066, &m_width);
  ExchangeSlider(1067, &m_length);
  ExchangeSlider(1068, &m_depth);
  ExchangeSlider(1069, &m_relief);
  ExchangeSlider(1070, &m_feed);
  ExchangeRadio(1059, &m_feedDirection);
  RepaintOnClick({1059, 1060});
}

// The depth is at most half the smaller side, whenever either size changes
// (the keyboard included), so no deeper rim reaches the preview or the
// command.
void CChocolateDlg::RerangeDepth() {
  // Integer division rounds down: sizes 7 and 300 allow a depth of 0..3.
  SetSliderRange(1068, 0, std::min(GetSliderPos(1066), GetSliderPos(1067)) / 2);
}

bool CChocolateDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 3, 300, 50);
  SetValueSlider(1067, 1056, 3, 300, 40);
  SetValueSlider(1068, 1057, 0, 20, 10);
  SetValueSlider(1069, 1061, -255, 255, 50);
  SetValueSlider(1070, 1062, 1, 10, 1, zv::FormatFraction);
  // Either size slider reranges the depth. The initial 0..20 already fits the default sizes 50 and
  // 40.
  OnSliderChanged(1066, [this](int) { RerangeDepth(); });
  OnSliderChanged(1067, [this](int) { RerangeDepth(); });
  CheckDlgButton(1059, 1);
  return true;
}

CChocolateDlg::PreviewImage CChocolateDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int w = GetSliderPos(1066), l = GetSliderPos(1067), depth = GetSliderPos(1068);
  const int relief = GetSliderPos(1069), feed = GetSliderPos(1070);
  const bool feedAcross = IsDlgButtonChecked(1059) != 0;
  return OnCells(region, [&](const CellRegion& r) {
    // One relief value lightens the left and top and darkens the right and bottom by the same
    // amount. A negative relief swaps which sides get lighter.
    return zv::PreviewChocolate(r, w, l, depth, relief, relief, feed, feedAcross);
  });
}

// ---- circles ---------------------------------------------------------------------------------

CCircleMosaicDlg::CCircleMosaicDlg() : CEffectPreviewDlg(149, Variant::Region) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_squareness);
}

bool CCircleMosaicDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 3, 100, 10);
  SetValueSlider(1067, 1056, 0, 50, 0);
  return true;
}

CCircleMosaicDlg::PreviewImage CCircleMosaicDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int radius = GetSliderPos(1066), squareness = GetSliderPos(1067);
  // Squareness widens the disc each tile averages beyond the radius. Square tiles are still
  // painted whole.
  return OnCells(region, [&](const CellRegion& r) { return zv::PreviewCircles(r, radius, squareness); });
}
