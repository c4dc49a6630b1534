#include "capture/capture_frame_dlg.h"

#include <QMouseEvent>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "capture/capture_engine.h"
#include "capture/screen_source.h"

CCaptureFrameDlg::CCaptureFrameDlg(QWidget* pParent) : TemplateDialog(165, pParent), m_pParent(pParent) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  const QSize size = MapDialogRect(0, 0, Template().cx, Template().cy).size();
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(size);
  setSizeGripEnabled(true);  // the sizing border of a window without a frame
  OnClicked(kTestShot, [this] { OnTestShot(); });
}

void CCaptureFrameDlg::ServeComposeMode() { m_composeTool = true; }

bool CCaptureFrameDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  // Each use shows its own controls only.
  for (int id : {int(zv::IDOK), int(zv::IDCANCEL), kComposeHint}) ShowDlgItem(id, m_composeTool);
  for (int id : {kCaptureInstruction, kCaptureStart, kTestShot}) ShowDlgItem(id, !m_composeTool);
  EnableDlgItem(kTestShot, !m_composeTool);
  if (m_composeTool) CloseUpAroundComposeControls();
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return true;
}

void CCaptureFrameDlg::CloseUpAroundComposeControls() {
  // As a tool window it frames nothing: the hint above its two buttons, and
  // the window no larger than they need (dialog units).
  const struct {
    int id, x, y, cx, cy;
  } places[] = {{kComposeHint, 7, 7, 163, 8}, {int(zv::IDOK), 63, 21, 50, 14}, {int(zv::IDCANCEL), 120, 21, 50, 14}};
  for (const auto& p : places)
    if (QWidget* control = GetDlgItem(p.id)) control->setGeometry(MapDialogRect(p.x, p.y, p.cx, p.cy));
  setSizeGripEnabled(false);  // its size no longer marks a part of the screen
  const QRect whole = MapDialogRect(0, 0, 177, 42);
  resize(whole.width(), whole.height());
}

void CCaptureFrameDlg::TakeWindowRect() {
  if (g_pView) g_pView->m_captureRect = zv::ScreenRectOfWindow(*this);
}

void CCaptureFrameDlg::OnTestShot() {
  // A grab would replace the picture being blended.
  if (!g_pView || m_composeTool) return;
  hide();
  zv::CaptureEngine::Of(*g_pView).CaptureScreen();
  show();
}

bool CCaptureFrameDlg::ComposeToolRefuses() const {
  // The window is not the main window's, so a command's disabled main window
  // does not stop it: while a command runs (a click handled at one of its
  // pump points, 確定's own write among them) both buttons do nothing.
  return m_composeTool && g_pDoc && g_pDoc->IsCommandRunning();
}

void CCaptureFrameDlg::OnOK() {
  if (ComposeToolRefuses()) return;
  if (m_composeTool) {
    // The window stays while the blend could not be kept: the mode is still on.
    if (g_pDoc && g_pDoc->m_composeMode && !g_pDoc->KeepCompositeMode()) return;
  } else {
    TakeWindowRect();
  }
  EndDialog(zv::IDOK);
}

void CCaptureFrameDlg::OnCancel() {
  if (ComposeToolRefuses()) return;
  // Only compose mode has something to discard; outside it the picture's
  // buffers are left alone. The window stays while the picture could not be
  // given back: the mode is still on.
  if (g_pDoc && !g_pDoc->EndCompositeMode()) return;
  if (g_pMainFrame) g_pMainFrame->m_toolType = 0;
  EndDialog(zv::IDCANCEL);
}

void CCaptureFrameDlg::mousePressEvent(QMouseEvent* event) {
  if (!m_drag.Press(*this, *event)) TemplateDialog::mousePressEvent(event);
}

void CCaptureFrameDlg::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag.Move(*this, *event)) TemplateDialog::mouseMoveEvent(event);
}

void CCaptureFrameDlg::mouseReleaseEvent(QMouseEvent* event) {
  // Every drag ends by setting the capture rectangle.
  if (event->button() == Qt::LeftButton) TakeWindowRect();
  m_drag.Release(*event);
  TemplateDialog::mouseReleaseEvent(event);
}
