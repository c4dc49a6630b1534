// CPixmondeView: the picture view, the left pane of the main window. It shows
// the document's current picture (m_pImage) fitted to the pane or at 1:1 with
// scroll bars, in one of four display modes (source, overlay, mask, result).
// It also owns the progress window and the capture range window, runs the
// capture engine and prints the picture.
#pragma once

#include <QSize>
#include <QString>

#include "app/view_support.h"
#include "platform/win_types.h"

class CCaptureRangeDlg;
class CProgressDlg;
class CZvImage;
class QPainter;

class CPixmondeView : public zv::PictureScrollView {
  Q_OBJECT

 public:
  explicit CPixmondeView(QWidget* parent = nullptr);
  ~CPixmondeView() override;

  // ---- display (m_bFit and m_zoom in zv::PictureScrollView) ---------------
  int m_displayMode = 4;    // 1 source, 2 overlay, 3 mask, 4 result
  CCaptureRangeDlg* m_pRangeDlg = nullptr;
  // The progress window: created on the first ShowProgressWindow as a
  // top-level window of its own whose QObject parent is this view, so it goes
  // with the view.
  CProgressDlg* m_pProgressDlg = nullptr;
  QString m_lastFolder;     // folder last chosen for adding tiles

  // ---- the editor's mask tools (picture points, y from the top) -----------
  CPoint m_dragStart{0, 0};
  CPoint m_dragCurrent{0, 0};
  CPoint m_dragEnd{0, 0};
  CPoint m_lastFrameCorner{-1, -1};
  bool m_dragging = false;  // a left-button drag holds the mouse

  // ---- mask tools (app/pixmonde_view_tools.cpp) ----------------------------
  // The picture point under a pane position: (trunc(x / zoom), trunc(y / zoom))
  // plus the scroll position.
  CPoint PicturePoint(CPoint client) const;
  // A drag in pane coordinates: it starts, moves and ends. On release the
  // frame's tool (m_toolType 1..9) shapes the mask between the start and
  // end points and the picture is redrawn; while the drag runs the tool's
  // line, rectangle or ellipse is painted over the picture.
  void OnLButtonDown(CPoint client);
  void OnMouseMove(CPoint client);
  void OnLButtonUp(CPoint client);

  // ---- capture engine state (values of the initial update) ----------------
  int m_rangeShown = 0;
  int m_captureRunning = 0;
  int m_captureActive = 0;   // a capture run is started and not stopped
  QString m_capturePrefix = QStringLiteral("pic_");
  int m_stopOnTime = 1;
  int m_stopOnCount = 1;
  int m_stopOnDisk = 1;
  int m_limitMinutes = 10;
  int m_limitFrames = 1000;
  int m_limitGB = 1;
  int m_interval = 1000;
  CRect m_captureRect{0, 0, 300, 240};
  int m_rangeSet = 0;
  int m_resetClocks = 1;
  int m_frameCount = 0;
  int m_countAtStart = 0;

  // ---- adding tiles (mosaic/view_tile_folder.cpp) ------------------------
  // One JPEG chosen in a file dialog joins the tile list; false on Cancel.
  bool AddTileFile();
  // Folder chooser: the folder goes to m_lastFolder and its pictures join the
  // tile list; false on Cancel and for a folder that cannot be read.
  bool AddTileFolder();
  // Appends every "*.jp*g" file of m_lastFolder (any letter case), sorted by
  // name without regard to case, ties by the bytes of the name. A folder
  // that cannot be read (or listed) adds nothing and is said so: false.
  bool AddTilesFromFolder();

  // ---- view operations ----------------------------------------------------
  // Start-up, new and opened documents: zoom 1.0, the capture defaults, and
  // the zoom and scroll sizes for the picture shown (when there is one).
  void OnInitialUpdate();
  // UpdateZoom, UpdateScrollSizes, ScrollTotalSize, GetScrollPosition and
  // InvalidateAll come from zv::PictureScrollView.
  // (0, 0, trunc(w × zoom), trunc(h × zoom)) clipped to the pane: the area the
  // editing commands invalidate. Empty without a picture.
  CRect GetImageRect() const;
  // The picture shown: the document's m_pImage, or nullptr when there is
  // none or it has no pixels (a failed load leaves a 0 × 0 picture).
  CZvImage* Picture() const override;
  void InvalidateRect(const CRect& rect);
  // Shows the buffer of display mode mode (1 source, 2 overlay, 3 mask,
  // 4 result) and repaints the picture.
  void SetDisplayMode(int mode);

  // ---- commands (32880 画面にフィット and 32881 等倍で表示 in the base) -----
  void OnShowResult();    // 32787
  void OnShowSource();    // 32790
  void OnShowOverlay();   // 32788
  void OnShowMask();      // 32789
  void OnUpdateShowResult(zv::CmdUI& ui);
  void OnUpdateShowSource(zv::CmdUI& ui);
  void OnUpdateShowOverlay(zv::CmdUI& ui);
  void OnUpdateShowMask(zv::CmdUI& ui);
  void OnFilePrint();         // 57607 (Ctrl+P), 57608
  void OnFilePrintPreview();  // 57609
  void OnNothing() {}
  // Writes "view"/"sFit" = "TRUE" or "FALSE".
  void SaveFitSetting();
  // Draws the picture in its display mode scaled to fit a page of pageSize
  // device pixels, centred; nothing without a picture. With grey, each
  // pixel in its grey (qGray), as a printer set to grey prints it; false
  // when there was no memory for that.
  bool PrintPicture(QPainter& painter, QSize pageSize, bool grey = false);

  // ---- progress window (with CProgressDlg, app/progress_window.cpp) -------
  // Modes 1 to 4 set the caption and the operation's text; other modes only
  // show the window.
  void ShowProgressWindow(int mode);
  // Same as OnProgressAbort.
  void HideProgressWindow();
  // The 中止 button: clears the document's m_busy and m_viewingActive and
  // hides the progress window.
  int OnProgressAbort();

 protected:
  void DrawPicture(QPainter& painter, CZvImage& image, const CRect& paintRect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The fit is written to the profile on every change.
  void OnFitChanged() override { SaveFitSetting(); }

 private:
  // The drag's rubber band in pane coordinates (nothing without a tool).
  void DrawToolFeedback(QPainter& painter) const;
  void ResetCaptureDefaults();
};
