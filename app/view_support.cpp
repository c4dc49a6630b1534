/*
 * Shared view pieces: scroll ranges for a total size, the command popup run on a view, and
 * PictureScrollView, which keeps m_zoom and m_totalSize in step with the fit, the picture and the
 * pane size. UpdateZoom then UpdateScrollSizes recompute the two and feed SetScrollRanges;
 * resizing, changing the fit and RefreshPicture all run that pair. paintEvent fills the exposed
 * part grey and, while there is a picture, hands it to the subclass's DrawPicture.
 */
#include "app/view_support.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

#include "image/zv_image.h"
#include "platform/ui_seam.h"
#include "res/menus.h"

namespace zv {

void SetScrollRanges(QAbstractScrollArea& area, QSize total) {
  const QSize page = area.viewport()->size();
  QScrollBar* h = area.horizontalScrollBar();
  QScrollBar* v = area.verticalScrollBar();
  // max(1, …) keeps every step positive while the viewport is still zero in size.
  h->setPageStep(std::max(1, page.width()));
  v->setPageStep(std::max(1, page.height()));
  h->setSingleStep(std::max(1, page.width() / 10));
  v->setSingleStep(std::max(1, page.height() / 10));
  // The last position shows the far edge: a picture 1000 wide in a 600 pane scrolls 0..400; a
  // total within the page gives 0..0, which hides an as-needed bar.
  h->setRange(0, std::max(0, total.width() - page.width()));
  v->setRange(0, std::max(0, total.height() - page.height()));
}

void RunViewPopup(CommandTarget& view, const QPoint& globalPos, int menuId) {
  const std::vector<res::MenuItem>* resource = res::LoadMenu(menuId);
  if (!resource || resource->empty()) return;
  QMenu menu;
  for (const res::MenuItem& item : resource->front().items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    CmdUI ui;
    ui.id = item.id;
    view.UpdateCommand(ui);
    // Every item is made checkable so that ui.checked can show; one the handler leaves unchecked
    // just shows no tick.
    action->setCheckable(true);
    action->setChecked(ui.checked);
    action->setEnabled(ui.enabled);
  }
  const int chosen = TrackPopupMenu(menu, globalPos);
  // Zero stands for no choice, so a dismissed menu runs nothing.
  if (chosen != 0) view.HandleCommand(chosen);
}

// ---- PictureScrollView --------------------------------------------------------

PictureScrollView::PictureScrollView(QWidget* parent, float zoom, QSize total)
    : QAbstractScrollArea(parent), m_zoom(zoom), m_initialTotal(total), m_totalSize(total) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers every pixel
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CZvImage* PictureScrollView::WithPixels(CZvImage* image) {
  return image && image->width > 0 && image->height > 0 ? image : nullptr;
}

void PictureScrollView::ResetZoomAndScroll() {
  // The pre-update scroll size is applied before the zoom is reset, so a view with no picture
  // keeps that size.
  m_totalSize = m_initialTotal;
  ApplyScrollRanges();
  m_zoom = 1.0f;
  if (Picture()) {
    UpdateZoom();
    UpdateScrollSizes();
  }
  InvalidateAll();
}

void PictureScrollView::UpdateZoom() {
  CZvImage* image = Picture();
  if (!m_bFit || !image) {
    m_zoom = 1.0f;
    return;
  }
  const QSize pane = viewport()->size();
  const double zx = double(pane.width()) / image->width;
  const double zy = double(pane.height()) / image->height;
  // For a 400 × 300 pane and an 800 × 400 picture: 0.5 across, 0.75 down, so 0.5 and the whole
  // picture fits.
  m_zoom = float(std::min(zx, zy));
}

void PictureScrollView::UpdateScrollSizes() {
  CZvImage* image = Picture();
  // A fitted picture needs no scrolling; 1:1 scrolls over the picture's full size.
  m_totalSize = (m_bFit || !image) ? QSize(0, 0) : QSize(image->width, image->height);
  ApplyScrollRanges();
}

void PictureScrollView::ApplyScrollRanges() { SetScrollRanges(*this, m_totalSize); }

CPoint PictureScrollView::GetScrollPosition() const {
  return CPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PictureScrollView::InvalidateAll() { viewport()->update(); }

void PictureScrollView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect r = event->rect();
  painter.fillRect(r, kPaneGrey);
  CZvImage* image = Picture();
  if (!image) return;
  // QRect's right and bottom are the last pixels inside; CRect takes the edges past them, hence
  // the + 1.
  DrawPicture(painter, *image, CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

CRect PictureScrollView::TranslateToPicture(QPainter& painter, const CRect& paintRect) const {
  const CPoint scroll = GetScrollPosition();
  // With the scroll at (50, 20), the pane's corner draws the picture's point (50, 20).
  painter.translate(-scroll.x, -scroll.y);
  return CRect{paintRect.left + scroll.x, paintRect.top + scroll.y, paintRect.right + scroll.x,
               paintRect.bottom + scroll.y};
}

void PictureScrollView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (Picture()) {
    UpdateZoom();
    UpdateScrollSizes();
  } else {
    ApplyScrollRanges();
  }
}

// Drawing reads the scroll bars' values each time, so the whole pane is repainted in place of
// shifting pixels.
void PictureScrollView::scrollContentsBy(int, int) { viewport()->update(); }

// Accepted here, so the event goes no further up the widget tree.
void PictureScrollView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void PictureScrollView::RefreshPicture() {
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
}

void PictureScrollView::SetFit(BYTE fit) {
  m_bFit = fit;
  RefreshPicture();
  OnFitChanged();
}

void PictureScrollView::OnFitToWindow() {
  // Each acts only from the other state: a value other than 0 and 1 is left as it is by both.
  if (m_bFit == 0) SetFit(1);
}

void PictureScrollView::OnActualSize() {
  if (m_bFit == 1) SetFit(0);
}

void PictureScrollView::OnUpdateFitToWindow(CmdUI& ui) {
  ui.SetCheck(m_bFit != 0);
  ui.Enable(Picture() != nullptr);
}

void PictureScrollView::OnUpdateActualSize(CmdUI& ui) {
  ui.SetCheck(m_bFit == 0);
  ui.Enable(Picture() != nullptr);
}

}  // namespace zv
