// Undo and redo over the editor's history states (snapshot files in the work
// folder, state 0 the picture before its first command, m_historyLast the
// newest, m_historyCurrent the one shown).
#include <QFile>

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
const char* const kInitialStateRow = "初期状態";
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
  ui.Enable(m_historyCurrent > 0 && m_pImage != nullptr && m_composeMode == 0);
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

bool CPixmondeDoc::RecordInitialState() {
  if (m_historyLast >= 0) return true;
  if (!m_pImage || !m_pImage->resultPixels) return false;
  const QString path = GetHistoryPath(0);
  if (path.isEmpty()) return false;
  // The state counts only once its file is whole.
  if (!m_pImage->SaveSnapshot(QFile::encodeName(path).constData())) {
    QFile::remove(path);
    return false;
  }
  m_historyLast = m_historyCurrent = 0;
  if (g_pMainFrame) {
    g_pMainFrame->InsertHistoryItem(QString::fromUtf8(kInitialStateRow), 0);
    g_pMainFrame->SetHistorySel(0);
  }
  return true;
}

void CPixmondeDoc::DropInitialState() {
  if (m_historyLast != 0) return;
  QFile::remove(GetHistoryPath(0));
  if (g_pMainFrame) g_pMainFrame->DeleteHistoryItem(0);
  m_historyLast = m_historyCurrent = -1;
}
