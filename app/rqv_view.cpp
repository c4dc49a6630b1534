#include "app/rqv_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/view_support.h"
#include "image/zv_image.h"
#include "res/menus.h"

CRQVView::CRQVView(QWidget* parent) : QAbstractScrollArea(parent) {
  g_pRQVView = this;
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers every pixel
  viewport()->setMouseTracking(true);  // moves without a button end a hold whose release went elsewhere
  On(33095, &CRQVView::OnFitToWindow, &CRQVView::OnUpdateFitToWindow);
  On(33096, &CRQVView::OnActualSize, &CRQVView::OnUpdateActualSize);
}

CRQVView::~CRQVView() {
  if (g_pRQVView == this) g_pRQVView = nullptr;
}

CZvImage* CRQVView::Picture() const {
  CZvImage* image = g_pDoc ? g_pDoc->m_pBackground : nullptr;
  return image && image->width > 0 && image->height > 0 ? image : nullptr;
}

void CRQVView::OnInitialUpdate() {
  m_totalSize = QSize(100, 100);
  ApplyScrollRanges();
  m_zoom = 1.0f;
  m_lastCell = -1;
  if (Picture()) {
    UpdateZoom();
    UpdateScrollSizes();
  }
  InvalidateAll();
}

void CRQVView::UpdateZoom() {
  CZvImage* image = Picture();
  if (!m_bFit || !image) {
    m_zoom = 1.0f;
    return;
  }
  const QSize pane = viewport()->size();
  m_zoom = float(std::min(double(pane.width()) / image->width, double(pane.height()) / image->height));
}

void CRQVView::UpdateScrollSizes() {
  CZvImage* image = Picture();
  m_totalSize = (m_bFit || !image) ? QSize(0, 0) : QSize(image->width, image->height);
  ApplyScrollRanges();
}

void CRQVView::ApplyScrollRanges() { zv::SetScrollRanges(*this, m_totalSize); }

CPoint CRQVView::GetScrollPosition() const {
  return CPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CRQVView::InvalidateAll() { viewport()->update(); }

void CRQVView::InvalidatePictureRect(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  if (m_bFit) {
    // Whole device pixels that cover the scaled rectangle.
    const int left = int(std::floor(rect.left * double(m_zoom)));
    const int top = int(std::floor(rect.top * double(m_zoom)));
    const int right = int(std::ceil(rect.right * double(m_zoom))) + 1;
    const int bottom = int(std::ceil(rect.bottom * double(m_zoom))) + 1;
    viewport()->update(QRect(left, top, right - left, bottom - top));
    return;
  }
  const CPoint scroll = GetScrollPosition();
  viewport()->update(QRect(rect.left - scroll.x, rect.top - scroll.y, rect.Width(), rect.Height()));
}

void CRQVView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect r = event->rect();
  painter.fillRect(r, zv::kPaneGrey);
  CZvImage* image = Picture();
  if (!image) return;
  const CRect paintRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  if (m_bFit) {
    image->DrawResult(painter, m_zoom, &paintRect);
    return;
  }
  const CPoint scroll = GetScrollPosition();
  painter.translate(-scroll.x, -scroll.y);
  image->PaintRect(painter, CRect{paintRect.left + scroll.x, paintRect.top + scroll.y, paintRect.right + scroll.x,
                                  paintRect.bottom + scroll.y});
}

void CRQVView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (Picture()) {
    UpdateZoom();
    UpdateScrollSizes();
  } else {
    ApplyScrollRanges();
  }
}

void CRQVView::scrollContentsBy(int, int) { viewport()->update(); }

// ---- cell hit test --------------------------------------------------------------

void CRQVView::HitTestCell(int x, int y) {
  if (!m_hasCapture || !g_pDoc || g_pDoc->m_showingBackground != 0 || m_hitTestBusy != 0) return;
  m_hitTestBusy = 1;
  struct Release {
    int& flag;
    ~Release() { flag = 0; }
  } release{m_hitTestBusy};

  CZvImage* image = Picture();
  const CPixmondeDoc& doc = *g_pDoc;
  const int tw = doc.m_tileWidth;
  const int th = doc.m_tileHeight;
  if (!image || tw <= 0 || th <= 0 || doc.m_columns <= 0) return;
  const int w = image->width;
  const int h = image->height;

  int col = 0;
  int row = 0;
  if (m_bFit) {
    const CRect shown{0, 0, zv::ZoomedLength(w, m_zoom), zv::ZoomedLength(h, m_zoom)};
    if (!shown.PtInRect(CPoint{x, y})) return;
    col = int(float(x) / (float(tw) * m_zoom));
    row = int(float(y) / (float(th) * m_zoom));
  } else {
    // The point is tested where it lies on the picture, scroll position
    // included, so the pane beyond a scrolled picture hits no cell.
    const CPoint scroll = GetScrollPosition();
    const CPoint p{x + scroll.x, y + scroll.y};
    if (!CRect{0, 0, w, h}.PtInRect(p)) return;
    col = p.x / tw;
    row = p.y / th;
  }
  // A column past the last one would wrap into the next row.
  if (col >= doc.m_columns) return;
  const long long cell = static_cast<long long>(row) * doc.m_columns + col;
  if (cell < 0 || cell >= static_cast<long long>(doc.m_cellTiles.size())) return;

  m_hitRow = row;
  m_hitCol = col;
  if (cell != m_lastCell) {
    const int tile = doc.m_cellTiles[std::size_t(cell)];
    if (m_onCellHit) m_onCellHit(tile);
  }
  m_lastCell = int(cell);
}

QString CRQVView::CellText() const {
  return QStringLiteral("%1_%2").arg(m_hitCol, 3, 10, QLatin1Char('0')).arg(m_hitRow, 3, 10, QLatin1Char('0'));
}

// ---- mouse ------------------------------------------------------------------------

void CRQVView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    m_hasCapture = true;
    HitTestCell(p.x(), p.y());
  } else if (event->button() == Qt::RightButton && Picture()) {
    zv::RunViewPopup(*this, event->globalPosition().toPoint(), res::IDR_RQV_POPUP);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CRQVView::mouseMoveEvent(QMouseEvent* event) {
  // A release that went elsewhere (a modal window took the mouse) ends the hold too.
  if (!(event->buttons() & Qt::LeftButton)) m_hasCapture = false;
  const QPoint p = event->position().toPoint();
  HitTestCell(p.x(), p.y());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void CRQVView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_hasCapture = false;
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void CRQVView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// ---- commands ---------------------------------------------------------------------

void CRQVView::SetFit(BYTE fit) {
  m_bFit = fit;
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
}

void CRQVView::OnFitToWindow() {
  if (m_bFit == 0) SetFit(1);
}

void CRQVView::OnActualSize() {
  if (m_bFit == 1) SetFit(0);
}

void CRQVView::FitToWindow() { OnFitToWindow(); }

void CRQVView::OnUpdateFitToWindow(zv::CmdUI& ui) {
  ui.SetCheck(m_bFit != 0);
  ui.Enable(Picture() != nullptr);
}

void CRQVView::OnUpdateActualSize(zv::CmdUI& ui) {
  ui.SetCheck(m_bFit == 0);
  ui.Enable(Picture() != nullptr);
}
