#include "app/pixmonde_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/view_support.h"
#include "image/zv_image.h"
#include "platform/profile.h"
#include "res/menus.h"

CPixmondeView::CPixmondeView(QWidget* parent) : QAbstractScrollArea(parent) {
  g_pView = this;
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers every pixel
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  On(32880, &CPixmondeView::OnFitToWindow, &CPixmondeView::OnUpdateFitToWindow);
  On(32881, &CPixmondeView::OnActualSize, &CPixmondeView::OnUpdateActualSize);
  On(32787, &CPixmondeView::OnShowResult, &CPixmondeView::OnUpdateShowResult);
  On(32790, &CPixmondeView::OnShowSource, &CPixmondeView::OnUpdateShowSource);
  On(32788, &CPixmondeView::OnShowOverlay, &CPixmondeView::OnUpdateShowOverlay);
  On(32789, &CPixmondeView::OnShowMask, &CPixmondeView::OnUpdateShowMask);
  On(57607, &CPixmondeView::OnFilePrint);
  On(57608, &CPixmondeView::OnFilePrint);
  On(57609, &CPixmondeView::OnFilePrintPreview);
  for (int id : {32816, 32845, 32847, 32848, 32852, 32882, 32883}) On(id, &CPixmondeView::OnNothing);
}

CPixmondeView::~CPixmondeView() {
  if (g_pView == this) g_pView = nullptr;
}

CZvImage* CPixmondeView::Picture() const {
  CZvImage* image = g_pDoc ? g_pDoc->m_pImage : nullptr;
  return image && image->width > 0 && image->height > 0 ? image : nullptr;
}

void CPixmondeView::OnInitialUpdate() {
  m_totalSize = QSize(10, 10);
  ApplyScrollRanges();
  m_zoom = 1.0f;
  ResetCaptureDefaults();
  if (Picture()) {
    UpdateZoom();
    UpdateScrollSizes();
  }
  InvalidateAll();
}

void CPixmondeView::ResetCaptureDefaults() {
  m_rangeShown = 0;
  m_captureRunning = 0;
  m_captureActive = 0;
  m_capturePrefix = QStringLiteral("pic_");
  m_stopOnTime = 1;
  m_stopOnCount = 1;
  m_stopOnDisk = 1;
  m_limitMinutes = 10;
  m_limitFrames = 1000;
  m_limitGB = 1;
  m_interval = 1000;
  m_captureRect = CRect{0, 0, 300, 240};
  m_rangeSet = 0;
  m_resetClocks = 1;
  m_frameCount = 0;
  m_countAtStart = 0;
}

void CPixmondeView::UpdateZoom() {
  CZvImage* image = Picture();
  if (!m_bFit || !image) {
    m_zoom = 1.0f;
    return;
  }
  const QSize pane = viewport()->size();
  const double zx = double(pane.width()) / image->width;
  const double zy = double(pane.height()) / image->height;
  m_zoom = float(std::min(zx, zy));
}

void CPixmondeView::UpdateScrollSizes() {
  CZvImage* image = Picture();
  m_totalSize = (m_bFit || !image) ? QSize(0, 0) : QSize(image->width, image->height);
  ApplyScrollRanges();
}

void CPixmondeView::ApplyScrollRanges() { zv::SetScrollRanges(*this, m_totalSize); }

CPoint CPixmondeView::GetScrollPosition() const {
  return CPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

CRect CPixmondeView::GetImageRect() const {
  CZvImage* image = Picture();
  if (!image) return CRect{};
  const CRect picture{0, 0, zv::ZoomedLength(image->width, m_zoom), zv::ZoomedLength(image->height, m_zoom)};
  return CRect::Intersect(picture, CRect{0, 0, viewport()->width(), viewport()->height()});
}

void CPixmondeView::InvalidateAll() { viewport()->update(); }

void CPixmondeView::InvalidateRect(const CRect& rect) {
  if (!rect.IsRectEmpty()) viewport()->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

// ---- painting ---------------------------------------------------------------

void CPixmondeView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect r = event->rect();
  painter.fillRect(r, zv::kPaneGrey);
  if (!Picture()) return;
  DrawPicture(painter, CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

void CPixmondeView::DrawPicture(QPainter& painter, const CRect& paintRect) {
  CZvImage* image = Picture();
  const CPoint scroll = GetScrollPosition();
  // The picture's corner sits at the pane's corner less the scroll position.
  painter.translate(-scroll.x, -scroll.y);
  // The part to paint, in the painter's (picture) coordinates.
  const CRect visible{paintRect.left + scroll.x, paintRect.top + scroll.y, paintRect.right + scroll.x,
                      paintRect.bottom + scroll.y};
  switch (m_displayMode) {
    case 1:
      if (!image->IsSourceEmpty()) image->DrawSource(painter, m_zoom, &visible);
      break;
    case 2:
      if (!image->IsOverlayEmpty()) image->DrawOverlay(painter, m_zoom, &visible);
      break;
    case 3:
      if (!image->IsMaskEmpty()) image->DrawMask(painter, m_zoom, &visible);
      break;
    case 4:
      if (m_bFit)
        image->DrawResult(painter, m_zoom, &visible);
      else
        image->PaintRect(painter, visible);
      break;
    default:
      break;
  }
}

void CPixmondeView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (Picture()) {
    UpdateZoom();
    UpdateScrollSizes();
  } else {
    ApplyScrollRanges();
  }
}

void CPixmondeView::scrollContentsBy(int, int) { viewport()->update(); }

// ---- mouse --------------------------------------------------------------------

void CPixmondeView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::RightButton) {
    if (!Picture()) return;
    if (m_captureActive == 0) {
      zv::RunViewPopup(*this, event->globalPosition().toPoint(), res::IDR_VIEW_POPUP);
    }
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CPixmondeView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// ---- commands -----------------------------------------------------------------

void CPixmondeView::SetFit(BYTE fit) {
  m_bFit = fit;
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
  SaveFitSetting();
}

void CPixmondeView::OnFitToWindow() {
  if (m_bFit == 0) SetFit(1);
}

void CPixmondeView::OnActualSize() {
  if (m_bFit == 1) SetFit(0);
}

void CPixmondeView::OnUpdateFitToWindow(zv::CmdUI& ui) {
  ui.SetCheck(m_bFit != 0);
  ui.Enable(Picture() != nullptr);
}

void CPixmondeView::OnUpdateActualSize(zv::CmdUI& ui) {
  ui.SetCheck(m_bFit == 0);
  ui.Enable(Picture() != nullptr);
}

void CPixmondeView::SaveFitSetting() {
  zv::WriteProfileString(QStringLiteral("view"), QStringLiteral("sFit"),
                         m_bFit == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void CPixmondeView::SetDisplayMode(int mode) {
  m_displayMode = mode;
  if (Picture()) InvalidateRect(GetImageRect());
}

void CPixmondeView::OnShowResult() {
  SetDisplayMode(4);
  InvalidateAll();
}
void CPixmondeView::OnShowSource() { SetDisplayMode(1); }
void CPixmondeView::OnShowOverlay() { SetDisplayMode(2); }
void CPixmondeView::OnShowMask() { SetDisplayMode(3); }

namespace {
void UpdateDisplayMode(zv::CmdUI& ui, int current, int mode) {
  ui.SetCheck(current == mode);
  ui.Enable(g_pDoc && g_pDoc->m_composeMode != 0);
}
}  // namespace

void CPixmondeView::OnUpdateShowResult(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 4); }
void CPixmondeView::OnUpdateShowSource(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 1); }
void CPixmondeView::OnUpdateShowOverlay(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 2); }
void CPixmondeView::OnUpdateShowMask(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 3); }
