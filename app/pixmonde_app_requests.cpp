// Later starts of the program: their requests, handed over through the
// single-instance socket, wait until the running program is idle and then
// open their files as this program's own start would have.
#include <QApplication>
#include <QTimer>

#include <new>

#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "image/picture_memory.h"
#include "platform/main_window_input.h"
#include "platform/ui_seam.h"

namespace {

const char* const kNoEditorHere =
    "このウィンドウは画像の編集機能なしで起動しています。\n"
    "画像を編集するには、Zelvora を終了してから --editor を付けて起動してください。";

}  // namespace

void CPixmondeApp::TakeStartRequest(const zv::StartRequest& request) {
  BringToFront();
  // A start without files only brings the window forward, unless it asked
  // for the editor this window was started without: that is said, once idle.
  const bool editorMissing = request.editor && m_frame && !m_frame->IsEditingMenuAttached();
  if ((request.files.isEmpty() && !editorMissing) || !m_startRequestTimer) return;
  // Opening a file now could replace the picture under a running command,
  // or ask a question over an open dialog: the request waits for idle.
  m_startRequests.push_back(request);
  m_startRequestTimer->start();
}

bool CPixmondeApp::IsIdle() const {
  return m_doc && m_frame && !m_endingFromOutside && !m_runningStartRequest && !zv::CommandRouter::Running() &&
         !m_frame->IsOperationRunning() && zv::IsMainWindowEnabled() &&
         !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void CPixmondeApp::RunStartRequests() {
  while (!m_startRequests.empty() && IsIdle()) {
    const zv::StartRequest request = m_startRequests.front();
    m_startRequests.pop_front();
    // Whatever way the request ends, the next ones may run.
    struct Running {
      bool& flag;
      explicit Running(bool& f) : flag(f) { flag = true; }
      ~Running() { flag = false; }
    } running{m_runningStartRequest};
    try {
      RunStartRequest(request);
    } catch (const std::bad_alloc&) {
      // As for a command: the picture being read is dropped, the current
      // one stays.
      zv::MessageBox(QString::fromUtf8(zv::kOutOfMemoryText), zv::MB_OK, zv::MB_ICONERROR);
    }
  }
  if (m_startRequests.empty() && m_startRequestTimer) m_startRequestTimer->stop();
}

void CPixmondeApp::RunStartRequest(const zv::StartRequest& request) {
  const bool editor = m_frame->IsEditingMenuAttached();
  if (request.editor && !editor) {
    zv::MessageBox(QString::fromUtf8(kNoEditorHere), zv::MB_OK, zv::MB_ICONWARNING);
    return;
  }
  OpenNamedFiles(request.files, editor);
}
