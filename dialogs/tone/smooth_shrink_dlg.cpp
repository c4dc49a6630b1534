#include "dialogs/tone/smooth_shrink_dlg.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"

namespace {

const char* const kAdvice =
    "「綺麗に縮小」は縮小画像の各ピクセルの色を決定するのに、元画像のピクセルの色をぼかします。\n"
    "「無視する色」に設定された色はぼかす対象になりません。\n"
    "そのため「無視する色」の周囲は縮小後もシャープさが保たれます。\n\n"
    "「無視する色」の設定は「指定色を無視する」をチェックした状態で、左上の画像内をクリックすることでできます。";

CZvImage* Picture() { return g_pDoc ? g_pDoc->m_pImage : nullptr; }

int Trunc(double v) { return int(v); }

}  // namespace

CSmoothShrinkDlg::CSmoothShrinkDlg(QWidget* parent)
    : TemplateDialog(IDD, parent), m_sizes(*this, IDC_WIDTH, IDC_HEIGHT, IDC_KEEP_ASPECT, [this] {
        const CZvImage* m = Picture();
        EnableDlgItem(zv::IDOK, m && m_sizes.typedWidth < m->width && m_sizes.typedHeight < m->height);
      }) {
  Exchange(IDC_HEIGHT, &m_newHeight, 1, 30000);
  Exchange(IDC_WIDTH, &m_newWidth, 1, 30000);
  ExchangeCheck(IDC_IGNORE, &m_ignoring);
  OnClicked(IDC_ADVICE, [] { zv::MessageBox(QString::fromUtf8(kAdvice)); });

  zv::DialogPane* thumbnail = GetPane(IDC_THUMBNAIL);
  thumbnail->onPaint = [this](QPainter& p) { PaintThumbnail(p); };
  thumbnail->onMousePress = [this](QMouseEvent&) {
    m_dragging = true;
    m_picking = false;
  };
  thumbnail->onMouseMove = [this](QMouseEvent& e) {
    if (m_dragging) DragThumbnail(e);
  };
  thumbnail->onMouseRelease = [this](QMouseEvent& e) {
    if (m_dragging) DragThumbnail(e);
    m_dragging = false;
  };
  zv::DialogPane* region = GetPane(IDC_REGION);
  region->onPaint = [this](QPainter& p) { PaintRegion(p); };
  region->onMousePress = [this](QMouseEvent& e) { PressRegion(e); };
  region->onMouseRelease = [this](QMouseEvent& e) { ReleaseRegion(e); };
  GetPane(IDC_SWATCH)->onPaint = [this](QPainter& p) {
    p.fillRect(GetPane(IDC_SWATCH)->rect(),
               QColor(GetRValue(m_ignoreColor), GetGValue(m_ignoreColor), GetBValue(m_ignoreColor)));
  };
}

bool CSmoothShrinkDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  m_ignoreColor = RGB(255, 255, 255);
  m_dragging = m_picking = false;
  CheckDlgButton(IDC_IGNORE, 0);
  CheckDlgButton(IDC_KEEP_ASPECT, 1);
  EnableDlgItem(zv::IDOK, false);
  m_sizes.Start();
  m_previewOrigin = CPoint{0, 0};
  Repaint();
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

COLORREF CSmoothShrinkDlg::IgnoredColor() const { return m_ignoring ? m_ignoreColor : CZvImage::kNoIgnoredColor; }

float CSmoothShrinkDlg::ThumbnailScale(int tw, int th, int w, int h) {
  if (w <= 0 || h <= 0) return 0.0f;
  const float sx = float(tw) / float(w), sy = float(th) / float(h);
  return sx <= sy ? sx : sy;
}

CRect CSmoothShrinkDlg::RegionFrame(CPoint origin, int rw, int rh, int w, int h, float s) {
  CRect frame;
  frame.left = Trunc(origin.x * s + 1);
  frame.right = Trunc((origin.x + rw) * s - 1);
  frame.bottom = Trunc((h - origin.y) * s - 1);
  frame.top = Trunc(frame.bottom - rh * s + 1);
  return CRect::Intersect(frame, CRect{0, 0, Trunc(w * s), Trunc(h * s)});
}

CPoint CSmoothShrinkDlg::OriginAt(int px, int py, float s, int rw, int rh, int w, int h) {
  if (s <= 0) return CPoint{0, 0};
  // Pane row py shows buffer row H − 1 − trunc(py / s).
  int x = Trunc(px / s);
  int y = h - 1 - Trunc(py / s);
  if (x + rw > w) x = w - rw;
  if (y + rh > h) y = h - rh;
  return CPoint{std::max(x, 0), std::max(y, 0)};
}

void CSmoothShrinkDlg::PaintThumbnail(QPainter& p) {
  CZvImage* m = Picture();
  zv::DialogPane* pane = GetPane(IDC_THUMBNAIL);
  if (!m || m->width <= 0 || m->height <= 0) return;
  const float s = ThumbnailScale(pane->width(), pane->height(), m->width, m->height);
  m->DrawResult(p, s);
  const QSize region = GetPane(IDC_REGION)->size();
  const CRect f = RegionFrame(m_previewOrigin, region.width(), region.height(), m->width, m->height, s);
  if (f.IsRectEmpty()) return;
  p.setPen(QPen(QColor(255, 0, 0), 1));
  p.drawLine(f.left, f.top, f.left, f.bottom);
  p.drawLine(f.left, f.bottom, f.right, f.bottom);
  p.drawLine(f.right, f.bottom, f.right, f.top);
  p.drawLine(f.right, f.top, f.left, f.top);
}

CRect CSmoothShrinkDlg::PicturePartOfRegion() const {
  const CZvImage* m = Picture();
  if (!m) return CRect{};
  const QSize pane = GetPane(IDC_REGION)->size();
  return CRect::Intersect(CRect{0, 0, pane.width(), pane.height()},
                          CRect{0, 0, m->width - m_previewOrigin.x, m->height - m_previewOrigin.y});
}

void CSmoothShrinkDlg::PaintRegion(QPainter& p) {
  p.fillRect(GetPane(IDC_REGION)->rect(), Qt::black);
  CZvImage* m = Picture();
  const CRect part = PicturePartOfRegion();
  if (!m || part.IsRectEmpty()) return;
  m->DrawRegion(p, m_previewOrigin.x, m_previewOrigin.y, m_previewOrigin.x + part.Width(),
                m_previewOrigin.y + part.Height());
}

void CSmoothShrinkDlg::PressRegion(QMouseEvent& e) {
  const QPoint at = e.position().toPoint();
  m_picking = PicturePartOfRegion().PtInRect(CPoint{at.x(), at.y()});
  m_dragging = false;
}

void CSmoothShrinkDlg::ReleaseRegion(QMouseEvent& e) {
  const bool picking = m_picking;
  m_picking = false;
  const QPoint at = e.position().toPoint();
  const CRect part = PicturePartOfRegion();
  const CZvImage* m = Picture();
  // The colour comes from the picture itself: pane row py of the drawn block
  // shows buffer row origin.y + (block height − 1 − py).
  if (picking && IsDlgButtonChecked(IDC_IGNORE) && m && m->resultPixels && part.PtInRect(CPoint{at.x(), at.y()})) {
    const int col = m_previewOrigin.x + at.x();
    const int row = m_previewOrigin.y + part.Height() - 1 - at.y();
    const BYTE* px = m->resultPixels + std::size_t(row) * m->Stride() + std::size_t(col) * 3;
    m_ignoreColor = RGB(px[2], px[1], px[0]);
  }
  Repaint();
}

void CSmoothShrinkDlg::DragThumbnail(QMouseEvent& e) {
  const CZvImage* m = Picture();
  if (!m) return;
  const zv::DialogPane* pane = GetPane(IDC_THUMBNAIL);
  const QSize region = GetPane(IDC_REGION)->size();
  const QPoint at = e.position().toPoint();
  m_previewOrigin = OriginAt(at.x(), at.y(), ThumbnailScale(pane->width(), pane->height(), m->width, m->height),
                             region.width(), region.height(), m->width, m->height);
  Repaint();
}

void CSmoothShrinkDlg::Repaint() {
  for (int id : {IDC_THUMBNAIL, IDC_REGION, IDC_SWATCH}) GetPane(id)->update();
}
