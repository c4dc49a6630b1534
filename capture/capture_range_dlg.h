// The capture range window (dialog 200): a sizeable window that the user
// places over the part of the screen to grab. 試し撮り shows a test grab of
// the area under it in the picture view; 範囲設定 makes its rectangle the
// capture rectangle. It reports moves, size changes and its closing to the
// view's capture engine. A press anywhere inside drags it.
#pragma once

#include "capture/window_drag.h"
#include "platform/dialog.h"

class CPixmondeView;

class CCaptureRangeDlg : public zv::TemplateDialog {
 public:
  explicit CCaptureRangeDlg(CPixmondeView* pView);

  CPixmondeView* m_pView = nullptr;

  void OnTestShot();  // 1230 試し撮り
  void OnSetRange();  // 1232 範囲設定

 protected:
  void OnOK() override {}  // Enter keeps the window
  void OnCancel() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  zv::WindowDrag m_drag;
};
