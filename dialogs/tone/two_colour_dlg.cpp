/*
 * Two-colour dialog for 23 modes (a two-colour filter, gradients, two-colour prints and
 * fade-outs). It previews the whole picture, and a table by mode sets the caption and the bias
 * slider. Colours are loaded from the profile on initialisation and changed through the
 * stored-colour picker. The mode also decides which controls are hidden, and modes without a
 * slider close up the layout.
 */
#include "dialogs/tone/two_colour_dlg.h"

#include <QPainter>

#include <algorithm>

#include "dialogs/tone/two_colour_preview.h"
#include "platform/dialog_pane.h"
#include "platform/profile.h"
#include "platform/stored_colour.h"
#include "platform/ui_seam.h"

namespace {

constexpr int kBiasSlider = 1066, kBiasEdit = 1055, kBiasLabel = 1185;
constexpr int kWhiteBase = 1059, kBlackBase = 1060, kBaseGroup = 1227;
constexpr int kColor1Button = 1057, kColor1Swatch = 1048, kColor1Group = 1228;
constexpr int kColor2Button = 1072, kColor2Swatch = 1063;

// minimum..maximum is the slider's range in hundredths of the bias, and start is its initial
// position.
struct TwoColorMode {
  const char* caption;
  int minimum, maximum, start;  // the slider; start < 0: hidden
};

// By m_mode − 1.
constexpr TwoColorMode kModes[] = {
    {"カラーフィルタ（２色指定）", 0, 0, -1},
    {"グラデーション（左から右へ）", 0, 100, 50},
    {"グラデーション（上から下へ）", 0, 100, 50},
    {"グラデーション（中心から円周へ）", 50, 150, 100},
    {"グラデーション（右下中心の円）", 50, 150, 100},
    {"グラデーション（左下中心の円）", 50, 150, 100},
    {"グラデーション（中心から左右へ）", 50, 150, 100},
    {"グラデーション（中心から上下へ）", 50, 150, 100},
    {"グラデーション（右上中心の円）", 50, 150, 100},
    {"グラデーション（左上中心の円）", 50, 150, 100},
    {"グラデーション（右下から上と左へ）", 50, 150, 100},
    {"グラデーション（右上から下と左へ）", 50, 150, 100},
    {"グラデーション（左下から上と右へ）", 50, 150, 100},
    {"グラデーション（左上から下と右へ）", 50, 150, 100},
    {"グラデーション（中心から上下左右へ）", 50, 150, 100},
    {"２色の印刷物（組織的）", 0, 0, -1},
    {"２色の印刷物（誤差拡散）", 0, 0, -1},
    {"２色の印刷物（３値化）", 0, 0, -1},
    {"フェードアウト（右へ）", 0, 100, 50},
    {"フェードアウト（下へ）", 0, 100, 50},
    {"フェードアウト（円周へ）", 50, 150, 100},
    {"フェードアウト（左へ）", 0, 100, 50},
    {"フェードアウト（上へ）", 0, 100, 50},
};

// COLORREF keeps red in the low byte and blue in the high byte.
QColor ToQColor(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

CTwoColorDlg::CTwoColorDlg() : CEffectPreviewDlg(187, Variant::WholePicture) {
  ExchangeRadio(kWhiteBase, &m_base);
  ExchangeSlider(kBiasSlider, &m_biasPos);
  // The whole picture is previewed with a margin of 24.
  SetWholePictureMargin(24);
  OnClicked(kColor1Button, [this] { OnColor1(); });
  OnClicked(kColor2Button, [this] { OnColor2(); });
  RepaintOnClick({kWhiteBase, kBlackBase});
  // The bias follows every change of the slider; the preview follows when
  // it is let go.
  OnSliderChanged(kBiasSlider, [this](int pos) { m_bias = pos * 0.01; });
  for (int which : {1, 2})
    if (zv::DialogPane* swatch = GetPane(which == 1 ? kColor1Swatch : kColor2Swatch))
      swatch->onPaint = [this, swatch, which](QPainter& painter) {
        // Each swatch is drawn as a black frame one pixel wide around its colour.
        painter.fillRect(swatch->rect(), Qt::black);
        painter.fillRect(swatch->rect().adjusted(1, 1, -1, -1), ToQColor(which == 1 ? m_color1 : m_color2));
      };
}

QString CTwoColorDlg::Entry(int which) const {
  // Mode 1 stores its colours under ColorFilter1 and ColorFilter2. Every other mode shares
  // ColorGra1 and ColorGra2.
  if (m_mode == 1) return which == 1 ? QStringLiteral("ColorFilter1") : QStringLiteral("ColorFilter2");
  return which == 1 ? QStringLiteral("ColorGra1") : QStringLiteral("ColorGra2");
}

// In mode 1, colour 2 defaults to 0xFF0000, which is blue in COLORREF order. Every other default
// is white.
COLORREF CTwoColorDlg::DefaultColor(int which) const { return m_mode == 1 && which == 2 ? 0xFF0000 : 0xFFFFFF; }

void CTwoColorDlg::SetColor(int which, COLORREF color) {
  // The top byte is dropped before the colour is kept.
  color &= 0xFFFFFFu;
  (which == 1 ? m_color1 : m_color2) = color;
  // Row which − 1 selects the red, green and blue fields of that colour.
  BYTE* bytes[2][3] = {{&m_red1, &m_green1, &m_blue1}, {&m_red2, &m_green2, &m_blue2}};
  *bytes[which - 1][0] = BYTE(color & 0xFF);
  *bytes[which - 1][1] = BYTE((color >> 8) & 0xFF);
  *bytes[which - 1][2] = BYTE((color >> 16) & 0xFF);
  if (zv::DialogPane* swatch = GetPane(which == 1 ? kColor1Swatch : kColor2Swatch)) swatch->update();
}

bool CTwoColorDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  if (m_mode >= 1 && m_mode <= 23) {
    const TwoColorMode& mode = kModes[m_mode - 1];
    setWindowTitle(QString::fromUtf8(mode.caption));
    // Modes 1 and 16..18 have no slider, so the base radios and the whole bias row are hidden.
    if (mode.start < 0) {
      for (int id : {kBaseGroup, kWhiteBase, kBlackBase, kBiasSlider, kBiasEdit, kBiasLabel}) ShowDlgItem(id, false);
    } else {
      CheckRadioButton(kWhiteBase, kBlackBase, kWhiteBase);
      SetValueSlider(kBiasSlider, kBiasEdit, mode.minimum, mode.maximum, mode.start);
    }
    // Fade-outs (19..23) use only colour 2. The base and colour 1 are hidden, and the slider
    // becomes the blur position.
    if (m_mode >= 19) {
      for (int id : {kBaseGroup, kWhiteBase, kBlackBase, kColor1Button, kColor1Swatch, kColor1Group})
        ShowDlgItem(id, false);
      SetDlgItemText(kBiasLabel, QStringLiteral("ぼかし位置"));
    }
  }
  // The bias is taken from the slider once here, because the slider callback runs only on later
  // changes.
  m_bias = GetSliderPos(kBiasSlider) * 0.01;
  for (int which : {1, 2})
    SetColor(which, COLORREF(zv::GetProfileInt(QStringLiteral("color"), Entry(which), int(DefaultColor(which)))));
  // The close-up runs last, after the hidden controls and the swatches are final.
  if (m_mode >= 1 && m_mode <= 23 && kModes[m_mode - 1].start < 0) CloseUpWithoutSlider();
  return true;
}

// Without the base and the slider, OK and Cancel move up under the colours,
// the prints' note goes under the preview, and the dialog ends below the
// lowest of them.
void CTwoColorDlg::CloseUpWithoutSlider() {
  // Dialog units are converted to pixels: the margin is 7 units, and the button row sits at y =
  // 122 units.
  const QRect margin = MapDialogRect(0, 0, 7, 7);
  const int row = MapDialogRect(0, 122, 0, 0).y();
  for (int id : {zv::IDOK, zv::IDCANCEL})
    if (QWidget* button = GetDlgItem(id)) button->move(button->x(), row);
  int bottom = 0;
  for (int id : {int(zv::IDOK), kThumbnailPane})
    if (QWidget* w = GetDlgItem(id)) bottom = std::max(bottom, w->geometry().bottom());
  if (QWidget* note = GetDlgItem(kPrintNote); note && ShowsPrintWarning()) {
    const QWidget* pane = GetDlgItem(kThumbnailPane);
    // The note sits one margin below the preview pane, or below the lowest control when there is
    // no pane.
    note->move(note->x(), (pane ? pane->geometry().bottom() : bottom) + margin.height());
    note->show();
    bottom = std::max(bottom, note->geometry().bottom());
  }
  // QRect::bottom() is inclusive, hence the + 1 before adding the margin.
  resize(width(), bottom + 1 + margin.height());
}

void CTwoColorDlg::ChooseColor(int which) {
  COLORREF chosen = which == 1 ? m_color1 : m_color2;
  // If the picker is cancelled, the colour and the preview stay as they were.
  if (!zv::ChooseStoredColor(Entry(which), DefaultColor(which), &chosen, this)) return;
  SetColor(which, chosen);
  Repaint();
}

void CTwoColorDlg::OnColor1() { ChooseColor(1); }
void CTwoColorDlg::OnColor2() { ChooseColor(2); }

CTwoColorDlg::PreviewImage CTwoColorDlg::Preview(const PreviewImage& picture, const RowDone&) {
  using zv::GradientShape;
  const int w = picture.width, h = picture.height;
  // The filter and the three print modes all share the two-colour filter preview.
  if (m_mode == 1 || (m_mode >= 16 && m_mode <= 18)) return zv::PreviewTwoColorFilter(picture, m_color1, m_color2);
  if (m_mode >= 2 && m_mode <= 15) {
    bool white = false;
    // Black checked wins, and with neither base checked the picture is shown unprocessed.
    if (IsDlgButtonChecked(kBlackBase)) white = false;
    else if (IsDlgButtonChecked(kWhiteBase)) white = true;
    else return picture;
    struct Shape {
      GradientShape shape;
      int cx, cy;
    };
    // Indexed by m_mode − 2, so mode 5 takes {Circle, w, h}, a circle centred on the bottom-right
    // corner of the top-row-first preview.
    const Shape shapes[] = {
        {GradientShape::LeftToRight, 0, 0},   {GradientShape::TopToBottom, 0, 0},
        {GradientShape::Circle, w / 2, h / 2}, {GradientShape::Circle, w, h},
        {GradientShape::Circle, 0, h},         {GradientShape::CenterToLeftRight, w / 2, h / 2},
        {GradientShape::CenterToTopBottom, w / 2, h / 2}, {GradientShape::Circle, w, 0},
        {GradientShape::Circle, 0, 0},         {GradientShape::Square, w, h},
        {GradientShape::Square, w, 0},         {GradientShape::Square, 0, h},
        {GradientShape::Square, 0, 0},         {GradientShape::Square, w / 2, h / 2},
    };
    const Shape& s = shapes[m_mode - 2];
    return zv::PreviewGradient(picture, s.shape, white, m_color1, m_color2, m_bias, s.cx, s.cy);
  }
  switch (m_mode) {
    // Each fade-out fades towards colour 2, and only the circular one takes a centre, (w / 2, h /
    // 2).
    case 19: return zv::PreviewFadeOut(picture, zv::FadeDirection::Right, m_color2, m_bias);
    case 20: return zv::PreviewFadeOut(picture, zv::FadeDirection::Down, m_color2, m_bias);
    case 21: return zv::PreviewFadeOut(picture, zv::FadeDirection::Circle, m_color2, m_bias, w / 2, h / 2);
    case 22: return zv::PreviewFadeOut(picture, zv::FadeDirection::Left, m_color2, m_bias);
    case 23: return zv::PreviewFadeOut(picture, zv::FadeDirection::Up, m_color2, m_bias);
    default: return picture;
  }
}
