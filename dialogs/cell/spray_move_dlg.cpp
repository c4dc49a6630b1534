/*
 * Runs the moving-spray dialog. The combo drives m_direction and the slider m_radius. On opening,
 * the dialog sizes itself to nearly the whole screen, places the bottom controls from its right
 * edge, and fits the pane to the picture, scaled down only. A left click in the pane, honoured in
 * direction 5 only, stores the centre in picture units with rows counted from the bottom. Preview
 * scales the centre and radius back to pane pixels with PaneScale, calls PreviewSprayMove, and in
 * direction 5 writes the click hint onto the result.
 */
#include "dialogs/cell/spray_move_dlg.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "dialogs/cell/spray_move_preview.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/screen_area.h"

namespace {

constexpr int kPane = 1064, kSlider = 1066, kEdit = 1055, kCombo = 1214;
const char* const kDirections[] = {"右から左へ", "左から右へ", "上から下へ", "下から上へ", "中心から周辺へ", "指定ポイントから周辺へ"};
const char* const kHint = "画像をクリックして中心を指定してください。";

}  // namespace

CSprayMoveDlg::CSprayMoveDlg() : CEffectPreviewDlg(191, Variant::WholePicture) {
  ExchangeSlider(kSlider, &m_radius);
  // Every selection change stores the new direction and redraws, so the preview follows the combo
  // at once.
  OnSelChange(kCombo, [this] {
    m_direction = GetCurSel(kCombo);
    Repaint();
  });
  if (zv::DialogPane* pane = GetPane(kPane)) {
    // Only a left-button release counts, taken at the pane-relative position truncated to whole
    // pixels.
    pane->onMouseRelease = [this](QMouseEvent& e) {
      if (e.button() == Qt::LeftButton) ClickPane(int(e.position().x()), int(e.position().y()));
    };
  }
}

bool CSprayMoveDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // Each opening starts from the origin, so a centre set in an earlier session is not kept.
  m_centre = zv::RegionOrigin{};
  SetValueSlider(kSlider, kEdit, 2, 300, 10);
  ResetContent(kCombo);
  for (const char* d : kDirections) AddString(kCombo, QString::fromUtf8(d));
  SetCurSel(kCombo, 0);
  m_direction = 0;

  // Nearly the whole screen: the window 75 pixels in from either side and
  // 30 from the top and the bottom; a screen too small for that keeps the
  // window inside it. The frame the window system adds is part of that size.
  const QRect screen = zv::AvailableScreenArea();
  const int sw = screen.width(), sh = screen.height();
  // For a screen 1920 wide, max(1770, 700) gives 1770. For 800 wide, max(650, 700) gives 700. For
  // 600 wide, max(450, 600) gives 600, the whole screen.
  const int outerWidth = std::max(sw - 150, std::min(sw, 700)), outerHeight = std::max(sh - 60, std::min(sh, 400));
  const QSize frame = frameGeometry().size() - geometry().size();
  const int width = std::max(outerWidth - frame.width(), 1), height = std::max(outerHeight - frame.height(), 1);
  resize(width, height);
  // The inset is half the spare space, capped at 75 and 30: (1920 − 1770) / 2 = 75, while (800 −
  // 700) / 2 = 50 gives 50.
  move(screen.x() + std::min(75, (sw - outerWidth) / 2), screen.y() + std::min(30, (sh - outerHeight) / 2));
  // The bottom row of controls, each kept inside the dialog.
  const int d = width, y0 = std::max(height - 70, 0);
  auto place = [&](int id, int x) {
    // The clamp keeps each control's left edge between 0 and the dialog width minus the control's
    // width; a control wider than the dialog goes to 0.
    if (QWidget* w = GetDlgItem(id)) w->move(std::clamp(x, 0, std::max(d - w->width(), 0)), y0);
  };
  const int sliderWidth = GetDlgItem(kSlider) ? GetDlgItem(kSlider)->width() : 0;
  const int comboWidth = GetDlgItem(kCombo) ? GetDlgItem(kCombo)->width() : 0;
  place(zv::IDOK, d - 220);
  place(zv::IDCANCEL, d - 120);
  place(1213, d - 580);
  place(kSlider, d - 550);
  // Puts the edit 15 pixels to the right of the slider's right end, since the slider starts at d −
  // 550.
  place(kEdit, d - 535 + sliderWidth);
  place(kCombo, d - 610 - comboWidth);
  place(1215, d - 650 - comboWidth);
  // The pane: the space above the controls, then the scaled picture's size.
  if (zv::DialogPane* pane = GetPane(kPane)) {
    const int cw = std::max(width - 36, 1), ch = std::max(height - 100, 1);
    const CZvImage* picture = Picture();
    int pw = cw, ph = ch;
    if (picture) {
      // Takes the smaller of the two ratios so the whole picture fits. For a 2000 × 1000 picture
      // in a 1734 × 880 space, s ≈ 0.867 and the pane becomes about 1734 × 867. When s ≥ 1 the
      // picture keeps its own size.
      const float s = std::min(float(cw) / picture->width, float(ch) / picture->height);
      pw = s < 1 ? std::max(int(picture->width * s), 1) : picture->width;
      ph = s < 1 ? std::max(int(picture->height * s), 1) : picture->height;
    }
    pane->setGeometry(pane->x(), pane->y(), pw, ph);
  }
  Repaint();
  return true;
}

void CSprayMoveDlg::ClickPane(int x, int y) {
  const CZvImage* picture = Picture();
  const float s = PaneScale();
  // Clicks are ignored outside direction 5, with no picture, or when the scale is zero or not a
  // number.
  if (m_direction != 5 || !picture || !(s > 0)) return;
  m_centre.x = int(x / s);
  // Flips the pane's top-down y into a row counted from the picture's bottom.
  m_centre.y = picture->height - int(y / s);
  Repaint();
}

CSprayMoveDlg::PreviewImage CSprayMoveDlg::Preview(const PreviewImage& pane, const RowDone&) {
  const float s = PaneScale();
  PreviewImage out = zv::PreviewSprayMove(pane, m_direction, int(m_centre.x * s), int(s * m_centre.y),
                                          int(s * GetSliderPos(kSlider)));
  if (m_direction != 5) return out;
  QImage shown = out.ToQImage();
  QPainter painter(&shown);
  painter.setPen(Qt::black);
  // The hint's baseline is set 20 pixels above the bottom plus the font's ascent, so the text's
  // top sits 20 pixels up.
  painter.drawText(2, shown.height() - 20 + painter.fontMetrics().ascent(), QString::fromUtf8(kHint));
  painter.end();
  return PreviewImage::FromQImage(shown);
}
