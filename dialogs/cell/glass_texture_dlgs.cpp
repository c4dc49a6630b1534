/*
 * Sets up and previews four cell dialogs: pyramid, faceted glass, liquid and painting. Each
 * constructor ties slider or radio IDs to member fields, and OnInitDialog sets each slider's range
 * and start value. Preview reads the current positions and hands a zv preview function to OnCells
 * together with the region. The liquid dialog takes its title, labels and ranges from m_mode, and
 * the painting dialog leaves its slider setup to InitRankWindow.
 */
#include "dialogs/cell/glass_texture_dlgs.h"

#include "dialogs/cell/cell_dialog_region.h"
#include "dialogs/cell/glass_previews.h"
#include "dialogs/cell/texture_previews.h"
#include "effects/core/cone_kernels.h"

using zv::CellRegion;
using zv::OnCells;

// ---- pyramid -------------------------------------------------------------------------

CPyramidDlg::CPyramidDlg() : CEffectPreviewDlg(161, Variant::Region) {
  ExchangeSlider(1066, &m_blockWidth);
  ExchangeSlider(1067, &m_blockLength);
  ExchangeSlider(1068, &m_centerX);
  ExchangeSlider(1069, &m_centerY);
}

bool CPyramidDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // Block sizes run 1 to 50 and start at 10; Preview multiplies them by 4, giving tiles of 4 to
  // 200 pixels.
  SetValueSlider(1066, 1055, 1, 50, 10);
  SetValueSlider(1067, 1056, 1, 50, 10);
  // The centre range 10 to 30 matches what the handlers below set for the starting block size of
  // 10.
  SetValueSlider(1068, 1057, 10, 30, 20);
  SetValueSlider(1069, 1061, 10, 30, 20);
  // The centre point stays inside the tile whenever a block size changes.
  OnSliderChanged(1066, [this](int b) { SetSliderRange(1068, b, 3 * b); });
  OnSliderChanged(1067, [this](int l) { SetSliderRange(1069, l, 3 * l); });
  return true;
}

CPyramidDlg::PreviewImage CPyramidDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int tw = 4 * GetSliderPos(1066), tl = 4 * GetSliderPos(1067);
  const int cx = GetSliderPos(1068), cy = GetSliderPos(1069);
  return OnCells(region, [&](const CellRegion& s) { return zv::PreviewPyramid(s, tw, tl, cx, cy); });
}

// ---- glass ------------------------------------------------------------------------------

CGlassDlg::CGlassDlg() : CEffectPreviewDlg(156, Variant::Region) {
  ExchangeSlider(1067, &m_cellLength);
  ExchangeSlider(1066, &m_cellWidth);
  ExchangeRadio(1059, &m_shape);
  // Each shape radio redraws the preview when it is clicked.
  RepaintOnClick({1059, 1060, 1061});
}

bool CGlassDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 3, 30, 10);
  SetValueSlider(1067, 1056, 3, 30, 10);
  CheckDlgButton(1059, 1);
  return true;
}

CGlassDlg::PreviewImage CGlassDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int cw = GetSliderPos(1066), cl = GetSliderPos(1067);
  // Radios 1059 to 1061 are shapes 0 to 2, and the first checked one wins; with none checked the
  // region is shown unchanged.
  for (int shape = 0; shape < 3; ++shape)
    if (IsDlgButtonChecked(1059 + shape))
      return OnCells(region, [&](const CellRegion& s) { return zv::PreviewGlass(s, shape, cw, cl); });
  return region;
}

// ---- liquid ---------------------------------------------------------------------------------

CLiquidDlg::CLiquidDlg() : CEffectPreviewDlg(177, Variant::Region) {
  ExchangeSlider(1066, &m_softnessOrEffect);
  ExchangeSlider(1067, &m_glossLevel);
}

bool CLiquidDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  static const char* const kCaptions[] = {"溶けた金属（グレー）", "溶けた金属（カラー）", "イラスト"};
  // An unknown mode sets no title, labels or sliders here.
  if (m_mode < 0 || m_mode > 2) return true;
  setWindowTitle(QString::fromUtf8(kCaptions[m_mode]));
  if (m_mode == 2) {
    // Each position is shown less 30: effect 31 to 150 reads 1 to 120, and gloss 30 to 70 reads 0
    // to 40.
    const zv::ValueFormat less30 = [](int pos) { return QString::number(pos - 30); };
    SetValueSlider(1066, 1055, 31, 150, 31, less30);
    SetValueSlider(1067, 1056, 30, 70, 30, less30);
    SetDlgItemText(1202, QStringLiteral("効果"));
  } else {
    SetValueSlider(1066, 1055, 1, 5, 1);
    SetValueSlider(1067, 1056, 10, 70, 10, zv::FormatOffset);
    SetDlgItemText(1202, QStringLiteral("やわらかさ"));
  }
  SetDlgItemText(1203, QStringLiteral("光沢"));
  return true;
}

CLiquidDlg::PreviewImage CLiquidDlg::Preview(const PreviewImage& region, const RowDone&) {
  // Strength falls as gloss rises: gloss 10 to 70 gives strength 70 to 10 for molten metal, and
  // gloss 30 to 70 gives 50 to 10 for illustration.
  const int softness = GetSliderPos(1066), strength = 80 - GetSliderPos(1067);
  if (m_mode == 0 || m_mode == 1)
    return OnCells(region, [&](const CellRegion& s) {
      return zv::PreviewMoltenMetal(s, zv::fx::PyramidKernel11, 11, 472, softness, strength, m_mode == 0);
    });
  if (m_mode == 2)
    return OnCells(region, [&](const CellRegion& s) { return zv::PreviewIllustration(s, strength, softness); });
  return region;
}

// ---- painting --------------------------------------------------------------------------------

CPaintingDlg::CPaintingDlg() : CRankWindowDlg(155) {}

bool CPaintingDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  InitRankWindow();
  return true;
}

CPaintingDlg::PreviewImage CPaintingDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int radius = GetSliderPos(1066), rank = GetSliderPos(1067);
  return OnCells(region, [&](const CellRegion& s) { return zv::PreviewRankFilter(s, radius, rank); });
}
