/*
 * Shows the document's current picture (g_pDoc->m_pImage) in a scroll view, registers itself as
 * g_pView and routes its view commands (fit, actual size, the four display modes, printing)
 * through the command table. m_displayMode chooses which layer of the picture is painted: 1
 * source, 2 overlay, 3 mask, 4 result. Mouse presses, moves and releases are turned into the tool
 * handlers' CPoint calls before the scroll area's own handling. OnInitialUpdate resets the capture
 * settings first, then zoom and scrolling.
 */
#include "app/pixmonde_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/view_support.h"
#include "image/zv_image.h"
#include "platform/profile.h"
#include "res/menus.h"

// The zoom reads 100 until the first initial update sets it to 1.0.
CPixmondeView::CPixmondeView(QWidget* parent) : PictureScrollView(parent, 100.0f, QSize(10, 10)) {
  // Other code reaches the view through this global; the destructor clears it only while it still
  // points here.
  g_pView = this;

  On(32880, &CPixmondeView::OnFitToWindow, &CPixmondeView::OnUpdateFitToWindow);
  On(32881, &CPixmondeView::OnActualSize, &CPixmondeView::OnUpdateActualSize);
  On(32787, &CPixmondeView::OnShowResult, &CPixmondeView::OnUpdateShowResult);
  On(32790, &CPixmondeView::OnShowSource, &CPixmondeView::OnUpdateShowSource);
  On(32788, &CPixmondeView::OnShowOverlay, &CPixmondeView::OnUpdateShowOverlay);
  On(32789, &CPixmondeView::OnShowMask, &CPixmondeView::OnUpdateShowMask);
  On(57607, &CPixmondeView::OnFilePrint);
  On(57608, &CPixmondeView::OnFilePrint);
  On(57609, &CPixmondeView::OnFilePrintPreview);
  // These ids get a handler that does nothing.
  for (int id : {32816, 32845, 32847, 32848, 32852, 32882, 32883}) On(id, &CPixmondeView::OnNothing);
}

CPixmondeView::~CPixmondeView() {
  if (g_pView == this) g_pView = nullptr;
}

CZvImage* CPixmondeView::Picture() const {
  // Without a document WithPixels is handed null.
  return WithPixels(g_pDoc ? g_pDoc->m_pImage : nullptr);
}

void CPixmondeView::OnInitialUpdate() {
  ResetCaptureDefaults();
  ResetZoomAndScroll();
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

CRect CPixmondeView::GetImageRect() const {
  CZvImage* image = Picture();
  if (!image) return CRect{};
  // The picture's extent at the current zoom, clipped to the viewport: a picture zoomed to 800x600
  // in a 500x400 viewport gives (0,0,500,400).
  const CRect picture{0, 0, zv::ZoomedLength(image->width, m_zoom), zv::ZoomedLength(image->height, m_zoom)};
  return CRect::Intersect(picture, CRect{0, 0, viewport()->width(), viewport()->height()});
}

void CPixmondeView::InvalidateRect(const CRect& rect) {
  // An empty rectangle asks for no repaint.
  if (!rect.IsRectEmpty()) viewport()->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

// ---- painting ---------------------------------------------------------------

void CPixmondeView::DrawPicture(QPainter& painter, CZvImage& image, const CRect& paintRect) {
  // The part to paint, in the painter's (picture) coordinates.
  const CRect visible = TranslateToPicture(painter, paintRect);
  // Modes 1 to 3 skip a layer that is empty; any mode outside 1 to 4 paints nothing.
  switch (m_displayMode) {
    case 1:
      if (!image.IsSourceEmpty()) image.DrawSource(painter, m_zoom, &visible);
      break;
    case 2:
      if (!image.IsOverlayEmpty()) image.DrawOverlay(painter, m_zoom, &visible);
      break;
    case 3:
      if (!image.IsMaskEmpty()) image.DrawMask(painter, m_zoom, &visible);
      break;
    case 4:
      // Fitted, the result is drawn at the zoom; otherwise PaintRect paints the visible part.
      if (m_bFit)
        image.DrawResult(painter, m_zoom, &visible);
      else
        image.PaintRect(painter, visible);
      break;
    default:
      break;
  }
  // The tool's feedback is drawn over the picture only while a drag is under way.
  if (m_dragging) DrawToolFeedback(painter);
}

// ---- mouse --------------------------------------------------------------------

void CPixmondeView::mousePressEvent(QMouseEvent* event) {
  // Any button takes the focus, even when the click is then ignored.
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::RightButton) {
    // Without a picture the press ends here, so the scroll area's handler does not see it either.
    if (!Picture()) return;
    // The popup is withheld while a capture is active.
    if (m_captureActive == 0) {
      zv::RunViewPopup(*this, event->globalPosition().toPoint(), res::IDR_VIEW_POPUP);
    }
  }
  if (event->button() == Qt::LeftButton) {
    if (!Picture()) return;
    const QPoint at = event->position().toPoint();
    OnLButtonDown(CPoint{at.x(), at.y()});
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CPixmondeView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  OnMouseMove(CPoint{at.x(), at.y()});
  QAbstractScrollArea::mouseMoveEvent(event);
}

void CPixmondeView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    OnLButtonUp(CPoint{at.x(), at.y()});
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

// ---- commands -----------------------------------------------------------------

void CPixmondeView::SaveFitSetting() {
  // Stored as the strings TRUE or FALSE under view/sFit.
  zv::WriteProfileString(QStringLiteral("view"), QStringLiteral("sFit"),
                         m_bFit == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void CPixmondeView::SetDisplayMode(int mode) {
  m_displayMode = mode;
  // Only the picture's visible area is repainted, and only when there is a picture.
  if (Picture()) InvalidateRect(GetImageRect());
}

void CPixmondeView::OnShowResult() {
  SetDisplayMode(4);
  // The result view also repaints the whole view, beyond the picture's area.
  InvalidateAll();
}
void CPixmondeView::OnShowSource() { SetDisplayMode(1); }
void CPixmondeView::OnShowOverlay() { SetDisplayMode(2); }
void CPixmondeView::OnShowMask() { SetDisplayMode(3); }

namespace {
void UpdateDisplayMode(zv::CmdUI& ui, int current, int mode) {
  ui.SetCheck(current == mode);
  // The mode commands are checked by the current mode but enabled only during compose mode.
  ui.Enable(g_pDoc && g_pDoc->m_composeMode != 0);
}
}  // namespace

void CPixmondeView::OnUpdateShowResult(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 4); }
void CPixmondeView::OnUpdateShowSource(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 1); }
void CPixmondeView::OnUpdateShowOverlay(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 2); }
void CPixmondeView::OnUpdateShowMask(zv::CmdUI& ui) { UpdateDisplayMode(ui, m_displayMode, 3); }
