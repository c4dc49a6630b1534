// Undo and redo over the editor's history states (snapshot files in the work
// folder, state 0 the first, m_historyLast the newest, m_historyCurrent the
// one shown).
#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {
const char* const kNothingToUndo = "初期状態です。元に戻せません。";
const char* const kNothingToRedo = "最新状態です。やり直せません。";
const char* const kStateUnreadable = "履歴ファイルを読み込めませんでした。";
}  // namespace

void CPixmondeDoc::OnUndo() {
  // No history at all (-1) counts as nothing to undo as well.
  if (m_historyCurrent <= 0) {
    zv::MessageBox(QString::fromUtf8(kNothingToUndo));
    return;
  }
  ShowHistoryState(m_historyCurrent - 1);
}

void CPixmondeDoc::OnRedo() {
  if (m_historyCurrent >= m_historyLast) {
    zv::MessageBox(QString::fromUtf8(kNothingToRedo));
    return;
  }
  ShowHistoryState(m_historyCurrent + 1);
}

void CPixmondeDoc::OnUpdateUndo(zv::CmdUI& ui) {
  ui.Enable(m_historyCurrent != 0 && m_pImage != nullptr && m_composeMode == 0);
}

void CPixmondeDoc::OnUpdateRedo(zv::CmdUI& ui) {
  ui.Enable(m_historyCurrent != m_historyLast && m_pImage != nullptr && m_composeMode == 0);
}

bool CPixmondeDoc::ShowHistoryState(int n) {
  if (!m_pImage) return false;
  // The index moves only once the state is in the picture: a file that cannot
  // be read leaves picture and index as they were.
  if (!m_pImage->LoadSnapshot(GetHistoryPath(n).toUtf8().constData())) {
    zv::MessageBox(QString::fromUtf8(kStateUnreadable), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  }
  m_historyCurrent = n;
  if (g_pMainFrame) g_pMainFrame->SetHistorySel(n);
  if (g_pView) {
    g_pView->UpdateZoom();
    g_pView->UpdateScrollSizes();
    g_pView->m_displayMode = 4;
    g_pView->InvalidateAll();
  }
  return true;
}
