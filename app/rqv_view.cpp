#include "app/rqv_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/view_support.h"
#include "image/zv_image.h"
#include "res/menus.h"

CRQVView::CRQVView(QWidget* parent) : PictureScrollView(parent, 1.0f, QSize(100, 100)) {
  g_pRQVView = this;
  viewport()->setMouseTracking(true);  // moves without a button end a hold whose release went elsewhere
  On(33095, &CRQVView::OnFitToWindow, &CRQVView::OnUpdateFitToWindow);  // 画面にフィット
  On(33096, &CRQVView::OnActualSize, &CRQVView::OnUpdateActualSize);    // 等倍で表示
}

CRQVView::~CRQVView() {
  if (g_pRQVView == this) g_pRQVView = nullptr;
}

void zv::RefreshMosaicView() {
  if (g_pRQVView) g_pRQVView->RefreshPicture();
}

CZvImage* CRQVView::Picture() const {
  return WithPixels(g_pDoc ? g_pDoc->m_pBackground : nullptr);
}

void CRQVView::OnInitialUpdate() {
  m_lastCell = -1;
  ResetZoomAndScroll();
}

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

void CRQVView::DrawPicture(QPainter& painter, CZvImage& image, const CRect& paintRect) {
  if (m_bFit) {
    image.DrawResult(painter, m_zoom, &paintRect);
    return;
  }
  image.PaintRect(painter, TranslateToPicture(painter, paintRect));
}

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
  // The cells are those of the last finished build: the settings may have
  // been confirmed with another tile size or column count since (戻る,
  // 設定, 進む), while the picture and m_cellTiles are still that build's.
  const int tw = doc.m_lastTileWidth;
  const int th = doc.m_lastTileHeight;
  const int columns = doc.m_lastColumns;
  if (!image || tw <= 0 || th <= 0 || columns <= 0) return;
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
  if (col >= columns) return;
  const long long cell = static_cast<long long>(row) * columns + col;
  if (cell < 0 || cell >= static_cast<long long>(doc.m_cellTiles.size())) return;

  m_hitRow = row;
  m_hitCol = col;
  if (cell != m_lastCell) {
    // The tile list may have been replaced since that build: only an entry
    // that holds the picture placed there is selected.
    const int tile = doc.CellTileEntry(std::size_t(cell));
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

// ---- commands ---------------------------------------------------------------------

void CRQVView::FitToWindow() { OnFitToWindow(); }
