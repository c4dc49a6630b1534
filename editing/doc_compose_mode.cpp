// Compose mode: an earlier history state (the source) blended into the
// current picture (the overlay) through the mask, shaped with the view's
// mask tools. The tool window's OK keeps the blend as a new history state,
// its Cancel discards it.
#include <QFile>

#include <new>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "capture/capture_frame_dlg.h"
#include "editing/composite_source_dlg.h"
#include "editing/edit_command.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"

namespace {

const char* const kSameState = "合成画像が現在の画像と同一です。\n合成モードに入れません。";
const char* const kOtherSize = "現在の画像とサイズが異なるため選択できません。";
const char* const kStateUnreadable = "履歴ファイルを読み込めませんでした。";
const char* const kKeptLabel = "合成";

void ShowResult() {
  if (g_pView) g_pView->SetDisplayMode(4);
}

}  // namespace

void CPixmondeDoc::DeclareComposeCommands() {
  On(32886, &CPixmondeDoc::OnCompositeMode, &CPixmondeDoc::OnUpdateCompositeMode);
  On(32887, &CPixmondeDoc::OnInvertMask, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32898, &CPixmondeDoc::OnResetMask, &CPixmondeDoc::OnUpdateCompositeTools);
}

void CPixmondeDoc::OnUpdateCompositeMode(zv::CmdUI& ui) { ui.Enable(m_pImage != nullptr && m_composeMode == 0); }

// Refused while a command runs: the mode's commands replace and free the
// buffers that the running routine works on.
void CPixmondeDoc::OnUpdateCompositeTools(zv::CmdUI& ui) { ui.Enable(m_composeMode != 0 && !IsCommandRunning()); }

void CPixmondeDoc::OnCompositeMode() {
  if (!m_pImage || m_composeMode || m_editing || m_busy) return;
  // The picture shown is the overlay of the blend: one made from a source
  // alone shows that source.
  if (!m_pImage->resultPixels && m_pImage->sourcePixels) m_pImage->CopySourceToResult();
  if (!m_pImage->resultPixels) return;

  CCompositeSourceDlg dlg;
  const int answer = dlg.DoModal();
  if (answer != zv::IDOK || dlg.m_chosenIndex < 0) {
    m_pImage->FreeSource();
    return;
  }
  if (dlg.m_chosenIndex == m_historyCurrent) {
    zv::MessageBox(QString::fromUtf8(kSameState));
    m_pImage->FreeSource();
    return;
  }
  // The state's size is checked before anything of the picture changes.
  const QByteArray path = QFile::encodeName(GetHistoryPath(dlg.m_chosenIndex));
  if (CZvImage::ReadSnapshotWidth(path.constData()) != m_pImage->width ||
      CZvImage::ReadSnapshotHeight(path.constData()) != m_pImage->height) {
    zv::MessageBox(QString::fromUtf8(kOtherSize));
    return;
  }
  if (!m_pImage->LoadSnapshotToSource(path.constData())) {
    zv::MessageBox(QString::fromUtf8(kStateUnreadable), zv::MB_OK, zv::MB_ICONERROR);
    return;
  }

  zv::WaitCursorScope cursor;
  {
    zv::MainWindowDisabledScope disabled;
    try {
      // What キャンセル gives back, recorded before the picture changes.
      KeepPictureBeforeCompose();
      m_pImage->FillMask(128);
      m_pImage->CopyResultToOverlay();
    } catch (const std::bad_alloc&) {
      // Without memory for the blend the picture stays as it was.
      ForgetPictureBeforeCompose();
      m_pImage->FreeSource();
      m_pImage->FreeOverlay();
      m_pImage->FreeMask();
      m_pImage->maskChanged = 0;
      throw;
    }
    // At most one tool window: an earlier capture frame window goes.
    delete m_pCaptureFrame;
    m_pCaptureFrame = nullptr;
    m_pImage->Compose();
    ShowResult();
  }
  m_composeMode = 1;
  m_pCaptureFrame = new CCaptureFrameDlg(g_pMainFrame);
  m_pCaptureFrame->ServeComposeMode();
  m_pCaptureFrame->Create();
}

void CPixmondeDoc::OnInvertMask() {
  if (!m_pImage) return;
  m_pImage->InvertMask();
  ShowResult();
}

void CPixmondeDoc::OnResetMask() {
  if (!m_pImage) return;
  m_pImage->FillMask(128);
  ShowResult();
}

bool CPixmondeDoc::EndCompositeMode() {
  if (!m_composeMode) return true;
  if (!LeaveCompositeMode()) {
    zv::MessageBox(QString::fromUtf8(kStateUnreadable), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  }
  m_composeMode = 0;
  if (g_pMainFrame) g_pMainFrame->m_toolType = 0;
  return true;
}

bool CPixmondeDoc::KeepCompositeMode() {
  if (!m_composeMode) return false;
  if (!m_pImage || m_pImage->IsSourceEmpty() || m_pImage->IsOverlayEmpty() || m_pImage->IsMaskEmpty()) {
    // Nothing left to blend: the mode just ends.
    return EndCompositeMode();
  }
  // The blend as the mask shows it now becomes the newest state; the frame
  // leaves the three buffers alone, so a state that cannot be written keeps
  // the mode as it was.
  const zv::EditCommand keep = zv::Plain(0, kKeptLabel, [](CZvImage& m) { m.Compose(); }, zv::kEditOnBuffers);
  if (!RunEditCommand(keep)) return false;
  m_pImage->FreeSource();
  m_pImage->FreeOverlay();
  m_pImage->FreeMask();
  m_pImage->maskChanged = m_pImage->overChanged = 0;
  ForgetPictureBeforeCompose();
  m_composeMode = 0;
  if (g_pMainFrame) g_pMainFrame->m_toolType = 0;
  ShowResult();
  return true;
}
