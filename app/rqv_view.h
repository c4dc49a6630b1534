// CRQVView: the mosaic view, the right pane of the main window. It shows the
// document's m_pBackground: the background before a build, the mosaic after
// it. Pressing or dragging the left button over the mosaic finds the cell
// under the pointer; its tile is selected in the tile list and shown in the
// picture view, and the cell's column and row appear in the bottom bar.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

#include "app/view_support.h"
#include "platform/win_types.h"

class CZvImage;
class QPainter;

namespace zv {
// Refreshes the mosaic view (g_pRQVView), when there is one, after the
// document changed its m_pBackground.
void RefreshMosaicView();
}  // namespace zv

class CRQVView : public zv::PictureScrollView {
  Q_OBJECT

 public:
  explicit CRQVView(QWidget* parent = nullptr);
  ~CRQVView() override;

  // m_bFit and m_zoom are in zv::PictureScrollView.
  int m_hitCol = 0;       // column of the last cell hit
  int m_hitRow = 0;       // row of the last cell hit, from the top
  int m_hitTestBusy = 0;  // guards against a second hit test while a tile loads
  int m_lastCell = -1;    // cell shown last, -1 none

  // What a new cell asks of the main frame: select tile t in the tile list,
  // show it in the picture view and write CellText() into the bottom bar; t
  // is -1 when no entry of the list holds the cell's tile (the list was
  // replaced since the build), and nothing is then selected. The frame
  // installs it; without one a hit only records the cell.
  using CellHitHandler = std::function<void(int tile)>;
  void SetCellHitHandler(CellHitHandler handler) { m_onCellHit = std::move(handler); }

  void OnInitialUpdate();
  // The document's m_pBackground, or nullptr when there is none or it has no pixels.
  CZvImage* Picture() const override;
  // Repaints a rectangle given in picture pixels (y from the top), e.g. one
  // placed cell; it is mapped through the zoom and the scroll position.
  void InvalidatePictureRect(const CRect& rect);

  // Same as the command 画面にフィット; called after a background is opened.
  void FitToWindow();
  // Finds the cell under (x, y) (pane coordinates) while this view holds the
  // mouse and the mosaic is shown; see the .cpp for the rules.
  void HitTestCell(int x, int y);
  // The builds call this with (0, 0) after their final message; it acts only
  // while the user holds the mouse on this view.
  void SelectCellAt(int x, int y) { HitTestCell(x, y); }
  // "ccc_rrr": the last hit's column and row, each at least 3 digits.
  QString CellText() const;
  // Whether this view holds the mouse (between a left press and its release).
  bool HasMouseCapture() const { return m_hasCapture; }

 protected:
  void DrawPicture(QPainter& painter, CZvImage& image, const CRect& paintRect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_hasCapture = false;
  CellHitHandler m_onCellHit;
};
