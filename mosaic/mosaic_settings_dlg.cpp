#include "mosaic/mosaic_settings_dlg.h"

#include <QFileInfo>

#include <climits>

#include "mosaic/mosaic_settings_file.h"
#include "mosaic/settings_size_proposal.h"
#include "res/strings.h"

namespace {

// Controls of dialog 209.
enum : int {
  kBgW = 1055, kBgH = 1056, kMosaicW = 1057, kMosaicH = 1058, kSampleW = 1059, kSampleH = 1060,
  kTileW = 1061, kTileH = 1062, kUsable = 1063, kTotal = 1064, kLimit = 1065, kCols = 1066, kRows = 1067,
  kKeepMosaic = 1247, kKeepTile = 1248, kCorrectTiles = 1249, kCorrectBg = 1250, kBlend = 1262,
  kTileCorr = 1251, kBgCorr = 1252, kBlendPct = 1263, kTileCorrEdit = 1256, kBgCorrEdit = 1257, kBlendEdit = 1264,
  kBest = 1194, kLimited = 1195, kDot = 1072,
  kScatter1 = 1253, kScatter2 = 1275, kShape = 1273, kWeight1 = 1254, kWeight2 = 1255, kWeight3 = 1071,
  kScatter1Edit = 1258, kScatter2Edit = 1276, kShapeEdit = 1274, kWeight1Edit = 1259, kWeight2Edit = 1260,
  kWeight3Edit = 1261, kRGB = 1268, kHSB = 1269, kLabel1 = 1270, kLabel2 = 1271, kLabel3 = 1272,
  kStrength = 1278, kStrengthEdit = 1279,
  kPresetScan = 1280, kPresetEven = 1281, kPresetCross = 1284, kPresetHorizontal = 1291, kPresetCustom = 1285,
  kDiffRight = 1286, kDiffBelowRight = 1287, kDiffBelow = 1288, kDiffBelowLeft = 1289,
  kSave = 1265, kOpen = 1266, kDefaults = 1267,
};

const char* kSettingsFilter = "Zelvora設定ファイル(*.kzs)";
const char* kNotSaved = "ファイルを保存できませんでした。";

// A message about a settings file: what failed, then the file's name.
QString FileMessage(const QString& what, const QString& path) {
  return what + QStringLiteral("\n”") + path + QStringLiteral("”");
}

// The first line of the message about a bad value: the field as the dialog
// labels it (its row, then its column or, for the diffusion weights, the
// neighbour it stands for in the cross).
QString FieldName(int id) {
  const char* name = "";
  switch (id) {
    case kMosaicW: name = "「フォトモザイク画像サイズ」の幅（ピクセル）"; break;
    case kMosaicH: name = "「フォトモザイク画像サイズ」の高さ（ピクセル）"; break;
    case kTileW: name = "「一コマの画像サイズ」の幅（ピクセル）"; break;
    case kTileH: name = "「一コマの画像サイズ」の高さ（ピクセル）"; break;
    case kDiffRight: name = "「誤差拡散の係数」の右のマス"; break;
    case kDiffBelowRight: name = "「誤差拡散の係数」の右下のマス"; break;
    case kDiffBelow: name = "「誤差拡散の係数」の下のマス"; break;
    case kDiffBelowLeft: name = "「誤差拡散の係数」の左下のマス"; break;
  }
  return QString::fromUtf8(name);
}

bool InMosaicRange(long long side) { return side >= zv::kMosaicSideMin && side <= zv::kMosaicSideMax; }
bool InTileRange(long long side) { return side >= zv::kTileSideMin && side <= zv::kTileSideMax; }

}  // namespace

CMosaicSettingsDlg::CMosaicSettingsDlg(QWidget* parent) : TemplateDialog(209, parent) {
  Exchange(kBgW, &m_bgWidth);
  Exchange(kBgH, &m_bgHeight);
  Exchange(kMosaicW, &m_mosaicWidth, zv::kMosaicSideMin, zv::kMosaicSideMax, FieldName(kMosaicW));
  Exchange(kMosaicH, &m_mosaicHeight, zv::kMosaicSideMin, zv::kMosaicSideMax, FieldName(kMosaicH));
  Exchange(kSampleW, &m_sampleWidth);
  Exchange(kSampleH, &m_sampleHeight);
  Exchange(kTileW, &m_tileWidth, zv::kTileSideMin, zv::kTileSideMax, FieldName(kTileW));
  Exchange(kTileH, &m_tileHeight, zv::kTileSideMin, zv::kTileSideMax, FieldName(kTileH));
  ExchangeCheck(kKeepMosaic, &m_keepMosaicAspect);
  ExchangeCheck(kKeepTile, &m_keepTileAspect);
  ExchangeCheck(kCorrectTiles, &m_correctTiles);
  ExchangeCheck(kCorrectBg, &m_correctBackground);
  ExchangeRadio(kBest, &m_selectionMode);
  Exchange(kUsable, &m_usableTiles);
  ExchangeSlider(kTileCorr, &m_tileCorrection);
  ExchangeSlider(kBgCorr, &m_backgroundCorrection);
  ExchangeSlider(kScatter1, &m_candidateCount);
  ExchangeSlider(kWeight3, &m_weight3);
  ExchangeSlider(kWeight2, &m_weight2);
  ExchangeSlider(kWeight1, &m_weight1);
  ExchangeCheck(kBlend, &m_blendBackground);
  ExchangeSlider(kBlendPct, &m_blendPercent);
  ExchangeRadio(kRGB, &m_colorModel);
  ExchangeSlider(kShape, &m_shapeSlider);
  ExchangeSlider(kScatter2, &m_scatter);
  ExchangeSlider(kStrength, &m_diffusionStrength);
  ExchangeRadio(kPresetScan, &m_diffusionPattern);
  Exchange(kDiffRight, &m_diffRight, 0, 100, FieldName(kDiffRight));
  Exchange(kDiffBelow, &m_diffBelow, 0, 100, FieldName(kDiffBelow));
  Exchange(kDiffBelowRight, &m_diffBelowRight, 0, 100, FieldName(kDiffBelowRight));
  Exchange(kDiffBelowLeft, &m_diffBelowLeft, 0, 100, FieldName(kDiffBelowLeft));

  for (auto [slider, edit] : {std::pair{kTileCorr, kTileCorrEdit}, {kBgCorr, kBgCorrEdit}, {kScatter1, kScatter1Edit},
                              {kWeight1, kWeight1Edit}, {kWeight2, kWeight2Edit}, {kWeight3, kWeight3Edit},
                              {kBlendPct, kBlendEdit}, {kScatter2, kScatter2Edit}, {kStrength, kStrengthEdit}})
    PairSliderEdit(slider, edit);
  PairSliderEdit(kShape, kShapeEdit, [](int pos) { return QString::number(pos / 11 + 1); });

  OnChange(kMosaicW, [this] { OnChangeMosaicWidth(); });
  OnChange(kMosaicH, [this] { OnChangeMosaicHeight(); });
  OnChange(kTileW, [this] { OnChangeTileWidth(); });
  OnChange(kTileH, [this] { OnChangeTileHeight(); });
  OnClicked(kKeepMosaic, [this] { OnChangeMosaicWidth(); });
  OnClicked(kKeepTile, [this] { OnChangeTileWidth(); });
  OnChange(kTotal, [this] { OnChangeTotalCells(); });
  for (int id : {kBest, kLimited, kDot}) OnClicked(id, [this] { EnableByMode(); });
  for (int id : {kRGB, kHSB}) OnClicked(id, [this] { UpdateWeightLabels(); });
  for (int id : {kPresetScan, kPresetEven, kPresetCross, kPresetCustom, kPresetHorizontal})
    OnClicked(id, [this] { SetDiffusionPreset(); });
  OnClicked(kCorrectTiles, [this] { EnableCorrection(kCorrectTiles, kTileCorr, kTileCorrEdit); });
  OnClicked(kCorrectBg, [this] { EnableCorrection(kCorrectBg, kBgCorr, kBgCorrEdit); });
  OnClicked(kBlend, [this] { EnableCorrection(kBlend, kBlendPct, kBlendEdit); });
  OnClicked(kSave, [this] { OnSaveSettings(); });
  OnClicked(kOpen, [this] { OnOpenSettings(); });
  OnClicked(kDefaults, [this] { OnDefaults(); });
}

bool CMosaicSettingsDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  m_lockMosaic = 0;
  m_lockTile = 0;
  // Sizes OK would refuse are never shown: without sizes yet (-1 × -1), or
  // with sizes the range does not hold, the dialog proposes its own.
  if (!InMosaicRange(m_mosaicWidth) || !InMosaicRange(m_mosaicHeight)) SetLargestMosaic();
  if (!TileFitsSample()) ProposeTile(InTileRange(m_tileWidth) ? m_tileWidth : 36);
  for (int id : {kTileCorr, kBgCorr, kBlendPct}) SetSliderRange(id, 0, 100);
  SetSliderRange(kScatter1, 1, 100);
  SetSliderRange(kScatter2, 1, 100);
  SetSliderRange(kShape, 0, 99);
  for (int id : {kWeight1, kWeight2, kWeight3, kStrength}) SetSliderRange(id, 0, 100);
  RunCheckHandlers();
  EnableByMode();
  SetDiffusionPreset();
  UpdateWeightLabels();
  // The tile's height follows its width in the sample's aspect, unless no
  // tile size in the range holds that aspect: the nearest size proposed
  // then stays as it is.
  if (TileFitsSample()) OnChangeTileWidth();
  return true;
}

// ---- sizes and counts -------------------------------------------------------
// Typed texts are read the way atoi reads them; the arithmetic runs in 64 bits
// so that no typed number can overflow it.

namespace {

// cols × rows into 1064, then cols into 1066 and rows into 1067. A tile side
// that is not positive, or a mosaic side below 0 (-1: none set yet), counts
// nothing: the counts stay as they were.
void FillCounts(zv::DialogControls& d, long long mw, long long mh, long long tw, long long th) {
  if (tw <= 0 || th <= 0 || mw < 0 || mh < 0) return;
  const long long cols = mw / tw;
  const long long rows = mh / th;
  d.SetDlgItemText(kTotal, QString::number(cols * rows));
  d.SetDlgItemText(kCols, QString::number(cols));
  d.SetDlgItemText(kRows, QString::number(rows));
}

long long Num(const zv::DialogControls& d, int id) { return zv::AtoiText(d.GetDlgItemText(id)); }

// One side of the mosaic or of a tile changed. With keepId checked the other
// side follows the aspect of the reference (the background for the mosaic,
// the sample for a tile): other = changed × refOther / refChanged. Then the
// counts follow. lock keeps the change made to the other side from running
// its own handler. While the reference side reads 0 (no picture, or a tile
// file that could not be read) there is no aspect to follow: the other side
// stays as it is, and the counts still follow the sizes shown.
void FollowSide(zv::DialogControls& d, int changed, int other, int refChanged, int refOther, int keepId, int& lock) {
  if (lock) return;
  const long long reference = Num(d, refChanged);
  lock = 1;
  if (reference != 0 && d.IsDlgButtonChecked(keepId))
    d.SetDlgItemText(other, QString::number(Num(d, changed) * Num(d, refOther) / reference));
  FillCounts(d, Num(d, kMosaicW), Num(d, kMosaicH), Num(d, kTileW), Num(d, kTileH));
  lock = 0;
}

}  // namespace

void CMosaicSettingsDlg::OnChangeMosaicWidth() {
  FollowSide(*this, kMosaicW, kMosaicH, kBgW, kBgH, kKeepMosaic, m_lockMosaic);
}

void CMosaicSettingsDlg::OnChangeMosaicHeight() {
  FollowSide(*this, kMosaicH, kMosaicW, kBgH, kBgW, kKeepMosaic, m_lockMosaic);
}

void CMosaicSettingsDlg::OnChangeTileWidth() {
  FollowSide(*this, kTileW, kTileH, kSampleW, kSampleH, kKeepTile, m_lockTile);
}

void CMosaicSettingsDlg::OnChangeTileHeight() {
  FollowSide(*this, kTileH, kTileW, kSampleH, kSampleW, kKeepTile, m_lockTile);
}

void CMosaicSettingsDlg::OnChangeTotalCells() {
  if (IsDlgButtonChecked(kLimited)) UpdateUseLimit();
}

// The use limit: total cells over usable tiles, rounded up. Without a usable
// tile, or without a tile size to count cells by, there is no limit to show.
void CMosaicSettingsDlg::UpdateUseLimit() {
  const long long mh = Num(*this, kMosaicH), th = Num(*this, kTileH);
  const long long mw = Num(*this, kMosaicW), tw = Num(*this, kTileW);
  if (th <= 0 || tw <= 0 || m_usableTiles == 0) {
    SetDlgItemText(kLimit, QString());
    return;
  }
  const long long cells = (mh / th) * (mw / tw);
  long long limit = cells / m_usableTiles;
  if (cells % m_usableTiles != 0) ++limit;
  SetDlgItemText(kLimit, QString::number(limit));
}

namespace {

// Puts a proposed pair of sizes into the edits: preferred on side changed,
// the other side in the aspect of the reference picture where the range
// allows it (ProposeSize), otherwise the nearest pair the range holds. Both
// sides go in under the guard, so a checked aspect box does not derive the
// partner again from a pair that cannot be in the exact aspect; then the
// counts follow. The aspect box is left as the user set it. Without
// a reference picture only the side is set (its handler fills the counts).
void ProposeSides(zv::DialogControls& d, int changed, int other, int refChanged, int refOther, int& lock,
                  int preferred, int minimum, int maximum, int* changedValue, int* otherValue) {
  const long long ra = Num(d, refChanged), rb = Num(d, refOther);
  if (ra <= 0 || rb <= 0 || ra > INT_MAX || rb > INT_MAX) {
    *changedValue = preferred;
    d.SetDlgItemInt(changed, preferred);
    return;
  }
  const zv::SizeProposal p = zv::ProposeSize(preferred, int(ra), int(rb), minimum, maximum);
  *changedValue = p.side;
  *otherValue = p.other;
  lock = 1;
  d.SetDlgItemInt(other, p.other);
  d.SetDlgItemInt(changed, p.side);
  lock = 0;
  FillCounts(d, Num(d, kMosaicW), Num(d, kMosaicH), Num(d, kTileW), Num(d, kTileH));
}

}  // namespace

// The mosaic size offered when there is none yet and by 初期値に戻す: the
// largest size on the background's longer side (the width of a square one),
// the other side by the background's aspect, so the offer lies within the
// range. A background too long for that keeps its longer side at the
// largest size and its other side at the smallest. 縦横比を保つ stays as the
// user left it: a checked box keeps such a size as the nearest one (OK
// accepts it), and the next background is fitted to its own shape again.
void CMosaicSettingsDlg::SetLargestMosaic() {
  if (Num(*this, kBgH) > Num(*this, kBgW))
    ProposeSides(*this, kMosaicH, kMosaicW, kBgH, kBgW, m_lockMosaic, zv::kMosaicSideMax, zv::kMosaicSideMin,
                 zv::kMosaicSideMax, &m_mosaicHeight, &m_mosaicWidth);
  else
    ProposeSides(*this, kMosaicW, kMosaicH, kBgW, kBgH, m_lockMosaic, zv::kMosaicSideMax, zv::kMosaicSideMin,
                 zv::kMosaicSideMax, &m_mosaicWidth, &m_mosaicHeight);
}

// Whether the tile size shown lies within the range, and, with its aspect
// kept, the height that the sample picture's aspect gives the width too (the
// opening recomputes it so). A sample picture of another shape than the one
// the size was confirmed on may take it out of the range.
bool CMosaicSettingsDlg::TileFitsSample() const {
  const long long tw = Num(*this, kTileW), th = Num(*this, kTileH);
  if (!InTileRange(tw) || !InTileRange(th)) return false;
  const long long sw = Num(*this, kSampleW), sh = Num(*this, kSampleH);
  if (!IsDlgButtonChecked(kKeepTile) || sw == 0) return true;
  return InTileRange(tw * sh / sw);
}

// The tile size offered: width preferred, the height by the sample picture's
// aspect, both within the range that OK accepts (ProposeSides). A sample
// whose aspect no tile size in the range holds gets the nearest size, with
// 縦横比を保つ as the user left it, so that the next opening fits the tile to
// its sample again.
//
// A sample without a shape (0 × 0: the current tile file could not be read)
// gives no aspect: the tile offered is square, preferred on both sides.
void CMosaicSettingsDlg::ProposeTile(int preferred) {
  if (Num(*this, kSampleW) <= 0 || Num(*this, kSampleH) <= 0) {
    m_tileWidth = m_tileHeight = preferred;
    m_lockTile = 1;
    SetDlgItemInt(kTileH, preferred);
    SetDlgItemInt(kTileW, preferred);
    m_lockTile = 0;
    FillCounts(*this, Num(*this, kMosaicW), Num(*this, kMosaicH), preferred, preferred);
    return;
  }
  ProposeSides(*this, kTileW, kTileH, kSampleW, kSampleH, m_lockTile, preferred, zv::kTileSideMin, zv::kTileSideMax,
               &m_tileWidth, &m_tileHeight);
}

// ---- enabling and labels ----------------------------------------------------

void CMosaicSettingsDlg::EnableCorrection(int checkId, int sliderId, int editId) {
  const bool on = IsDlgButtonChecked(checkId) != 0;
  EnableDlgItem(sliderId, on);
  EnableDlgItem(editId, on);
}

void CMosaicSettingsDlg::RunCheckHandlers() {
  EnableCorrection(kCorrectTiles, kTileCorr, kTileCorrEdit);
  EnableCorrection(kCorrectBg, kBgCorr, kBgCorrEdit);
  EnableCorrection(kBlend, kBlendPct, kBlendEdit);
}

void CMosaicSettingsDlg::EnableByMode() {
  static constexpr int kGroupA[] = {kScatter1, kScatter2, kWeight1, kWeight2, kWeight3, kShape,
                                    kScatter1Edit, kScatter2Edit, kWeight1Edit, kWeight2Edit, kWeight3Edit,
                                    kShapeEdit, kRGB, kHSB};
  static constexpr int kGroupB[] = {kStrength, kStrengthEdit, kPresetScan, kPresetEven, kPresetCross,
                                    kPresetCustom, kPresetHorizontal};
  // Group A serves 最適画像を選抜する, group B ドット絵タイプ; 使用回数を制限する
  // uses neither. With no method checked the enabling stays as it was.
  const bool best = IsDlgButtonChecked(kBest), limited = IsDlgButtonChecked(kLimited);
  const bool dot = IsDlgButtonChecked(kDot);
  if (best || limited || dot) {
    for (int id : kGroupA) EnableDlgItem(id, best);
    for (int id : kGroupB) EnableDlgItem(id, !best && !limited);
  }
  if (IsDlgButtonChecked(kLimited)) UpdateUseLimit();
  else SetDlgItemText(kLimit, QString());
}

void CMosaicSettingsDlg::UpdateWeightLabels() {
  if (IsDlgButtonChecked(kRGB)) {
    SetDlgItemText(kLabel1, QStringLiteral("赤を重視"));
    SetDlgItemText(kLabel2, QStringLiteral("緑を重視"));
    SetDlgItemText(kLabel3, QStringLiteral("青を重視"));
  } else if (IsDlgButtonChecked(kHSB)) {
    SetDlgItemText(kLabel1, QStringLiteral("色相を重視"));
    SetDlgItemText(kLabel2, QStringLiteral("彩度を重視"));
    SetDlgItemText(kLabel3, QStringLiteral("明るさを重視"));
  }
}

void CMosaicSettingsDlg::SetDiffusionPreset() {
  struct Preset {
    int button, right, belowRight, below, belowLeft;
  };
  static constexpr Preset kPresets[] = {
      {kPresetScan, 7, 1, 5, 3},
      {kPresetEven, 7, 5, 7, 5},
      {kPresetCross, 1, 0, 1, 0},
      {kPresetHorizontal, 1, 0, 0, 0},
  };
  static constexpr int kWeightEdits[] = {kDiffRight, kDiffBelowRight, kDiffBelow, kDiffBelowLeft};
  for (const Preset& p : kPresets) {
    if (!IsDlgButtonChecked(p.button)) continue;
    SetDlgItemInt(kDiffRight, p.right);
    SetDlgItemInt(kDiffBelowRight, p.belowRight);
    SetDlgItemInt(kDiffBelow, p.below);
    SetDlgItemInt(kDiffBelowLeft, p.belowLeft);
    for (int id : kWeightEdits) EnableDlgItem(id, false);
    return;
  }
  if (IsDlgButtonChecked(kPresetCustom))
    for (int id : kWeightEdits) EnableDlgItem(id, true);
}

// 初期値に戻す. The sizes are the largest that OK accepts: the mosaic 1920
// on the background's longer side, the tile 100 wide (or 100 high when the
// sample picture is taller than wide), the other sides by the aspects.
void CMosaicSettingsDlg::OnDefaults() {
  CheckDlgButton(kKeepTile, 1);
  SetLargestMosaic();
  ProposeTile(100);
  SetSliderPos(kBgCorr, 50);
  SetSliderPos(kTileCorr, 50);
  SetSliderPos(kBlendPct, 50);
  SetSliderPos(kScatter1, 10);
  SetSliderPos(kScatter2, 10);
  SetSliderPos(kShape, 22);
  SetSliderPos(kWeight1, 50);
  SetSliderPos(kWeight2, 50);
  SetSliderPos(kWeight3, 50);
  SetSliderPos(kStrength, 100);
  CheckDlgButton(kCorrectTiles, 1);
  CheckDlgButton(kCorrectBg, 1);
  CheckDlgButton(kBlend, 0);
  RunCheckHandlers();
  CheckDlgButton(kBest, 1);
  CheckDlgButton(kLimited, 0);
  CheckDlgButton(kDot, 0);
  EnableByMode();
  SetDiffusionPreset();
  CheckDlgButton(kRGB, 1);
  CheckDlgButton(kHSB, 0);
  UpdateWeightLabels();
  CheckDlgButton(kPresetScan, 1);
  for (int id : {kPresetEven, kPresetCross, kPresetCustom, kPresetHorizontal}) CheckDlgButton(id, 0);
  SetDiffusionPreset();
}

// ---- settings file ----------------------------------------------------------

zv::KzsSettings CMosaicSettingsDlg::ReadControls() const {
  zv::KzsSettings s;
  s.mosaicWidth = GetDlgItemInt(kMosaicW);
  s.mosaicHeight = GetDlgItemInt(kMosaicH);
  s.tileWidth = GetDlgItemInt(kTileW);
  s.tileHeight = GetDlgItemInt(kTileH);
  s.tileCorrection = GetSliderPos(kTileCorr);
  s.backgroundCorrection = GetSliderPos(kBgCorr);
  s.blendPercent = GetSliderPos(kBlendPct);
  s.scatter1 = GetSliderPos(kScatter1);
  s.scatter2 = GetSliderPos(kScatter2);
  s.shapeSlider = GetSliderPos(kShape);
  s.weight1 = GetSliderPos(kWeight1);
  s.weight2 = GetSliderPos(kWeight2);
  s.weight3 = GetSliderPos(kWeight3);
  s.diffusionStrength = GetSliderPos(kStrength);
  s.keepMosaicAspect = IsDlgButtonChecked(kKeepMosaic);
  s.keepTileAspect = IsDlgButtonChecked(kKeepTile);
  s.correctTiles = IsDlgButtonChecked(kCorrectTiles);
  s.correctBackground = IsDlgButtonChecked(kCorrectBg);
  s.blendBackground = IsDlgButtonChecked(kBlend);
  s.methodBest = IsDlgButtonChecked(kBest);
  s.methodLimited = IsDlgButtonChecked(kLimited);
  s.methodDot = IsDlgButtonChecked(kDot);
  s.modelRGB = IsDlgButtonChecked(kRGB);
  s.modelHSB = IsDlgButtonChecked(kHSB);
  s.presetScan = IsDlgButtonChecked(kPresetScan);
  s.presetEven = IsDlgButtonChecked(kPresetEven);
  s.presetCross = IsDlgButtonChecked(kPresetCross);
  s.presetHorizontal = IsDlgButtonChecked(kPresetHorizontal);
  s.presetCustom = IsDlgButtonChecked(kPresetCustom);
  s.diffBelowRight = GetDlgItemInt(kDiffBelowRight);
  s.diffBelowLeft = GetDlgItemInt(kDiffBelowLeft);
  s.diffBelow = GetDlgItemInt(kDiffBelow);
  s.diffRight = GetDlgItemInt(kDiffRight);
  return s;
}

// Puts a file's values into the controls. The size texts are written after
// the aspect checks, so a locked aspect recomputes the partner side as if the
// user typed them. Any nonzero check value counts as checked, and each radio
// group ends with exactly one button set (the first set one, else the first
// button), so no file can leave the settings without a method.
void CMosaicSettingsDlg::ApplySettings(const zv::KzsSettings& s) {
  auto check = [this](int id, std::int32_t v) { CheckDlgButton(id, v != 0 ? 1 : 0); };
  check(kKeepMosaic, s.keepMosaicAspect);
  check(kKeepTile, s.keepTileAspect);
  check(kCorrectTiles, s.correctTiles);
  check(kCorrectBg, s.correctBackground);
  check(kBlend, s.blendBackground);
  SetDlgItemInt(kMosaicH, s.mosaicHeight);
  SetDlgItemInt(kMosaicW, s.mosaicWidth);
  SetDlgItemInt(kTileH, s.tileHeight);
  SetDlgItemInt(kTileW, s.tileWidth);
  SetDlgItemInt(kDiffBelowRight, s.diffBelowRight);
  SetDlgItemInt(kDiffBelowLeft, s.diffBelowLeft);
  SetDlgItemInt(kDiffBelow, s.diffBelow);
  SetDlgItemInt(kDiffRight, s.diffRight);
  SetSliderPos(kTileCorr, s.tileCorrection);
  SetSliderPos(kBgCorr, s.backgroundCorrection);
  SetSliderPos(kBlendPct, s.blendPercent);
  SetSliderPos(kScatter1, s.scatter1);
  SetSliderPos(kScatter2, s.scatter2);
  SetSliderPos(kShape, s.shapeSlider);
  SetSliderPos(kWeight1, s.weight1);
  SetSliderPos(kWeight2, s.weight2);
  SetSliderPos(kWeight3, s.weight3);
  SetSliderPos(kStrength, s.diffusionStrength);
  SetRadioIndex(kBest, zv::ChooseRadioIndex({s.methodBest, s.methodLimited, s.methodDot}, 0));
  SetRadioIndex(kRGB, zv::ChooseRadioIndex({s.modelRGB, s.modelHSB}, 0));
  SetRadioIndex(kPresetScan, zv::ChooseRadioIndex({s.presetScan, s.presetEven, s.presetCross, s.presetHorizontal,
                                                   s.presetCustom},
                                                  0));
  RunCheckHandlers();
  EnableByMode();
  SetDiffusionPreset();
  UpdateWeightLabels();
}

void CMosaicSettingsDlg::OnSaveSettings() {
  zv::FileDialogRequest request;
  request.save = true;
  request.initialPath = QStringLiteral("フォトモザイク設定");
  request.filter = QString::fromUtf8(kSettingsFilter);
  request.defaultSuffix = QStringLiteral("kzs");
  request.confirmOverwrite = false;  // the question below is the only one
  for (;;) {
    QString path = zv::ChooseFile(request, this);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kzs");
    const zv::KzsSettings values = ReadControls();
    if (QFileInfo::exists(path) &&
        zv::MessageBox(QStringLiteral("ファイルが既に存在します。\n上書きしますか？"), zv::MB_OKCANCEL) != zv::IDOK)
      continue;  // the save dialog again
    // The file is written beside the name and renamed over it once whole,
    // so a failed write keeps an earlier file as it was.
    if (!zv::WriteKzsFile(path, values))
      zv::MessageBox(FileMessage(QString::fromUtf8(kNotSaved), path), zv::MB_OK, zv::MB_ICONWARNING);
    return;
  }
}

void CMosaicSettingsDlg::OnOpenSettings() {
  zv::FileDialogRequest request;
  request.filter = QString::fromUtf8(kSettingsFilter);
  QString path = zv::ChooseFile(request, this);
  if (path.isEmpty()) return;
  if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kzs");
  zv::KzsSettings values;
  switch (zv::ReadKzsFile(path, &values)) {
    case zv::KzsRead::CannotOpen:  // also a FIFO, a folder or a device
      zv::MessageBox(FileMessage(res::LoadString(res::IDS_OPEN_FAILED), path), zv::MB_OK, zv::MB_ICONWARNING);
      return;
    case zv::KzsRead::WrongFormat:
      zv::MessageBox(QString::fromUtf8(zv::kKzsWrongFormat), zv::MB_OK);
      return;
    case zv::KzsRead::Ok:
      ApplySettings(values);
      return;
  }
}
