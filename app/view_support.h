// Pieces the picture view and the mosaic view share: the scrolling pane that
// shows one picture fitted or at 1:1, scroll ranges for a total size, the
// grey pane colour, and their small command popups.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QSize>

#include "app/command_target.h"
#include "platform/win_types.h"

class CZvImage;
class QPainter;
class QPoint;

namespace zv {

// The colour of the pane around and behind the picture.
inline const QColor kPaneGrey{0x80, 0x80, 0x80};

// Scroll bars for a scrollable total size over the area's viewport: one page
// is the viewport, one line a tenth of it. A zero size removes both bars.
void SetScrollRanges(QAbstractScrollArea& area, QSize total);

// trunc(n × zoom), the product taken in float as the draw routines take it.
inline int ZoomedLength(int n, float zoom) { return int(float(n) * zoom); }

// Shows the first popup of menu resource menuId at globalPos, each item
// enabled and checked by the view's update handler, and runs the chosen
// command on the view (the view the user clicked is the one it is meant for).
void RunViewPopup(CommandTarget& view, const QPoint& globalPos, int menuId);

// A pane showing one picture (Picture()), fitted into the pane (m_bFit 1) or
// at 1:1 with scroll bars (m_bFit 0). It takes the keyboard focus when
// clicked, so the frame can route commands to the view the user worked in
// last. The view repaints in one pass (grey fill and picture), never erasing
// separately.
class PictureScrollView : public QAbstractScrollArea, public CommandTarget {
  Q_OBJECT

 public:
  BYTE m_bFit = 0;  // 1 fit the picture into the pane, 0 show it 1:1
  float m_zoom;     // display scale

  // The picture shown, or nullptr when there is none or it has no pixels.
  virtual CZvImage* Picture() const = 0;

  // m_zoom := 1.0 at 1:1; when fitting, the smaller of the pane-to-picture
  // ratios. Call after any change of picture or pane size, before UpdateScrollSizes.
  void UpdateZoom();
  // Scrollable size: nothing when fitting, else the picture's full size.
  void UpdateScrollSizes();
  QSize ScrollTotalSize() const { return m_totalSize; }
  CPoint GetScrollPosition() const;
  void InvalidateAll();
  // UpdateZoom, UpdateScrollSizes and InvalidateAll: after the picture changed.
  void RefreshPicture();

  // 画面にフィット and 等倍で表示: each acts only when it changes the fit.
  void OnFitToWindow();
  void OnActualSize();
  // Checked by the current fit, enabled while there is a picture.
  void OnUpdateFitToWindow(CmdUI& ui);
  void OnUpdateActualSize(CmdUI& ui);

 protected:
  // zoom and total are the values before the first initial update.
  PictureScrollView(QWidget* parent, float zoom, QSize total);

  // The shared part of an initial update: the scroll size of a fresh view,
  // zoom 1.0, then the zoom and scroll sizes for the picture shown (when
  // there is one) and a repaint.
  void ResetZoomAndScroll();
  // image, or nullptr when it is null or has no pixels (a failed load
  // leaves a 0 × 0 picture).
  static CZvImage* WithPixels(CZvImage* image);
  // Runs after the fit has changed and the view is repainted.
  virtual void OnFitChanged() {}
  // Draws the picture over paintRect (pane coordinates) after the pane has
  // been filled grey; called only while there is a picture.
  virtual void DrawPicture(QPainter& painter, CZvImage& image, const CRect& paintRect) = 0;
  // Moves the painter's origin to the picture's corner (the pane's corner
  // less the scroll position) and returns paintRect in picture coordinates.
  CRect TranslateToPicture(QPainter& painter, const CRect& paintRect) const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void SetFit(BYTE fit);
  void ApplyScrollRanges();

  const QSize m_initialTotal;
  QSize m_totalSize;
};

}  // namespace zv
