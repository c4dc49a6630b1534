/*
 * Passes the range window's buttons, its closing and its moves and size changes on to the picture
 * view's capture engine, and lets a press anywhere inside drag the window. Each handler does
 * nothing when the window has no view. The engine is looked up through CaptureEngine::Of at every
 * call, so the first of them creates it.
 */
#include "capture/capture_range_dlg.h"

#include <QMouseEvent>

#include "app/pixmonde_view.h"
#include "capture/capture_engine.h"

// With no parent the window stands on its own.
CCaptureRangeDlg::CCaptureRangeDlg(CPixmondeView* pView) : TemplateDialog(200, nullptr), m_pView(pView) {
  // A window of its own with a sizing border, an empty title and a close box.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString());
  const QSize size = MapDialogRect(0, 0, Template().cx, Template().cy).size();
  // Clearing the limits lets the user size the window freely from its template size.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(size);
  OnClicked(1230, [this] { OnTestShot(); });
  OnClicked(1232, [this] { OnSetRange(); });
}

void CCaptureRangeDlg::OnTestShot() {
  if (m_pView) zv::CaptureEngine::Of(*m_pView).OnCaptureTest();
}

void CCaptureRangeDlg::OnSetRange() {
  if (m_pView) zv::CaptureEngine::Of(*m_pView).OnCaptureSetRange();
}

void CCaptureRangeDlg::OnCancel() {
  // The engine is told before the base handler hides the window.
  if (m_pView) zv::CaptureEngine::Of(*m_pView).OnCaptureClosed();
  TemplateDialog::OnCancel();  // hides the window
}

void CCaptureRangeDlg::mousePressEvent(QMouseEvent* event) {
  if (!m_drag.Press(*this, *event)) TemplateDialog::mousePressEvent(event);
}

void CCaptureRangeDlg::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag.Move(*this, *event)) TemplateDialog::mouseMoveEvent(event);
}

void CCaptureRangeDlg::mouseReleaseEvent(QMouseEvent* event) {
  m_drag.Release(*event);
  TemplateDialog::mouseReleaseEvent(event);
}

void CCaptureRangeDlg::moveEvent(QMoveEvent* event) {
  // The base handler runs first, and the engine is told after it.
  TemplateDialog::moveEvent(event);
  if (m_pView) zv::CaptureEngine::Of(*m_pView).OnCaptureMoved();
}

void CCaptureRangeDlg::resizeEvent(QResizeEvent* event) {
  TemplateDialog::resizeEvent(event);
  if (m_pView) zv::CaptureEngine::Of(*m_pView).OnCaptureMoved();
}
