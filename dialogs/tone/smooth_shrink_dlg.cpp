/*
 * Smooth shrink dialog: size edits like the resize dialog's, but OK is enabled only for a strictly
 * smaller size. A left click released inside the 1:1 pane's picture pixels takes the colour to
 * ignore from the picture buffer and repaints the swatch.
 */
#include "dialogs/tone/smooth_shrink_dlg.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "image/zv_image.h"
#include "platform/dialog_pane.h"

namespace {

const char* const kAdvice =
    "「綺麗に縮小」は縮小画像の各ピクセルの色を決定するのに、元画像のピクセルの色をぼかします。\n"
    "「無視する色」に設定された色はぼかす対象になりません。\n"
    "そのため「無視する色」の周囲は縮小後もシャープさが保たれます。\n\n"
    "「無視する色」の設定は「指定色を無視する」をチェックした状態で、左上の画像内をクリックすることでできます。";

}  // namespace

CSmoothShrinkDlg::CSmoothShrinkDlg()
    : CEffectPreviewDlg(IDD, Variant::Region), m_sizes(*this, IDC_WIDTH, IDC_HEIGHT, IDC_KEEP_ASPECT, [this] {
        // Both typed sizes must be below the picture's. For a 640 × 480 picture, 640 × 200 keeps
        // OK disabled.
        const CZvImage* m = Picture();
        EnableDlgItem(zv::IDOK, m && m_sizes.typedWidth < m->width && m_sizes.typedHeight < m->height);
      }) {
  Exchange(IDC_HEIGHT, &m_newHeight, 1, 30000);
  Exchange(IDC_WIDTH, &m_newWidth, 1, 30000);
  ExchangeCheck(IDC_IGNORE, &m_ignoring);
  OnClicked(IDC_ADVICE, [] { zv::MessageBox(QString::fromUtf8(kAdvice)); });
  zv::DialogPane* region = GetPane(kPreviewPane);
  region->onMousePress = [this](QMouseEvent& e) {
    const QPoint at = e.position().toPoint();
    // The press only records whether a left click began on picture pixels. The release decides
    // whether a colour is taken.
    m_picking = e.button() == Qt::LeftButton && PicturePart().PtInRect(CPoint{at.x(), at.y()});
  };
  // Pick clears the press state on every release, so a later release without a press picks
  // nothing.
  region->onMouseRelease = [this](QMouseEvent& e) { Pick(e); };
  GetPane(IDC_SWATCH)->onPaint = [this](QPainter& p) {
    p.fillRect(GetPane(IDC_SWATCH)->rect(),
               QColor(GetRValue(m_ignoreColor), GetGValue(m_ignoreColor), GetBValue(m_ignoreColor)));
  };
}

bool CSmoothShrinkDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // Each opening starts with white, the box unchecked, and no click pending.
  m_ignoreColor = RGB(255, 255, 255);
  m_picking = false;
  CheckDlgButton(IDC_IGNORE, 0);
  CheckDlgButton(IDC_KEEP_ASPECT, 1);
  EnableDlgItem(zv::IDOK, false);
  m_sizes.Start();
  GetPane(IDC_SWATCH)->update();
  return true;
}

void CSmoothShrinkDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (!zv::PictureSizeAllowed(m_newWidth, m_newHeight)) {
    zv::MessageBox(QString::fromUtf8(zv::kPictureTooLarge), zv::MB_OK, zv::MB_ICONWARNING);
    return;
  }
  EndDialog(zv::IDOK);
}

// kNoIgnoredColor is returned when the box was unchecked, whatever colour was picked.
COLORREF CSmoothShrinkDlg::IgnoredColor() const { return m_ignoring ? m_ignoreColor : CZvImage::kNoIgnoredColor; }

CRect CSmoothShrinkDlg::PicturePart() const {
  const CZvImage* m = Picture();
  const zv::DialogPane* pane = GetPane(kPreviewPane);
  if (!m || !pane) return CRect{};
  // The pane can extend past the picture's edge. With a 200 × 150 pane, a 500 × 400 picture and
  // origin (400, 300), the part is 100 × 100.
  return CRect::Intersect(CRect{0, 0, pane->width(), pane->height()},
                          CRect{0, 0, m->width - m_previewOrigin.x, m->height - m_previewOrigin.y});
}

void CSmoothShrinkDlg::Pick(QMouseEvent& e) {
  // The flag is taken and cleared first, so every early return below still ends the click.
  const bool picking = m_picking;
  m_picking = false;
  const QPoint at = e.position().toPoint();
  const CRect part = PicturePart();
  const CZvImage* m = Picture();
  // The colour comes from the picture itself: the pane shows the region
  // upright, its row py being buffer row origin.y + (part height − 1 − py).
  if (!picking || !IsDlgButtonChecked(IDC_IGNORE) || !m || !part.PtInRect(CPoint{at.x(), at.y()})) return;
  const int col = m_previewOrigin.x + at.x();
  // With a part height of 100, pane row 0 maps to buffer row origin.y + 99, because the buffer's
  // rows count from the bottom.
  const int row = m_previewOrigin.y + part.Height() - 1 - at.y();
  // The result buffer has 3 bytes per pixel, and px[2] is taken as red.
  const BYTE* px = m->resultPixels + std::size_t(row) * m->Stride() + std::size_t(col) * 3;
  m_ignoreColor = RGB(px[2], px[1], px[0]);
  GetPane(IDC_SWATCH)->update();
}
