// The capture frame window (dialog 165): a frameless, topmost window that
// the user drags over the part of the screen to grab. Releasing the mouse
// after a drag makes its outer rectangle the picture view's capture
// rectangle; 試し撮り grabs that rectangle with the window out of the way.
// Enter confirms the rectangle, Escape closes the window (the object stays
// with the document).
//
// The editor's compose mode uses the same window as its tool window: it then
// shows only a one-line hint, 確定 and ｷｬﾝｾﾙ (the capture controls are hidden
// and 試し撮り is off) in a window closed up around them. OK (or Enter)
// leaves the mode keeping the blend as a new history state and Cancel (or
// Escape) leaves it discarding the blend; neither does anything while a
// command runs.
#pragma once

#include "capture/window_drag.h"
#include "platform/dialog.h"

class CCaptureFrameDlg : public zv::TemplateDialog {
 public:
  explicit CCaptureFrameDlg(QWidget* pParent);

  // The texts that only one use shows.
  static constexpr int kCaptureInstruction = 1227;
  static constexpr int kComposeHint = 1228;
  static constexpr int kCaptureStart = 1229;
  static constexpr int kTestShot = 1231;

  QWidget* m_pParent = nullptr;

  void OnTestShot();  // 1231 試し撮り
  // Makes the window compose mode's tool window; call before Create.
  void ServeComposeMode();
  bool IsComposeTool() const { return m_composeTool; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TakeWindowRect();
  bool ComposeToolRefuses() const;
  void CloseUpAroundComposeControls();
  zv::WindowDrag m_drag;
  bool m_composeTool = false;
};
