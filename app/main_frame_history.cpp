// The editor's history list and the editing menu of the main frame.
#include <QMenu>
#include <QMenuBar>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/menu_builder.h"
#include "app/pixmonde_doc.h"
#include "app/tile_list_box.h"
#include "res/menus.h"

void CMainFrame::CreateHistoryList() {
  m_historyBox = new CTileListBox(m_wndListBar);
  m_historyBox->setObjectName(QStringLiteral("HistoryList"));
  m_historyBox->hide();
  // The selection always names the state shown: a click elsewhere is undone.
  m_historyBox->onSelChange = [this] { m_historyBox->SetCurSel(g_pDoc ? g_pDoc->m_historyCurrent : -1); };
}

int CMainFrame::InsertHistoryItem(const QString& text, int index) { return m_historyBox->InsertString(index, text); }
int CMainFrame::SetHistorySel(int index) { return m_historyBox->SetCurSel(index); }
void CMainFrame::DeleteHistoryItem(int index) { m_historyBox->DeleteString(index); }
QString CMainFrame::GetHistoryText(int index) const { return m_historyBox->GetText(index); }
bool CMainFrame::IsHistoryItemSelected(int index) const { return m_historyBox->GetSel(index); }
int CMainFrame::GetHistoryCount() const { return m_historyBox->GetCount(); }

void CMainFrame::AttachEditingMenu() {
  if (m_editingMenu) return;
  m_editingMenu = true;
  const std::vector<res::MenuItem>* popups = res::LoadMenu(res::IDR_EDIT_MENU);
  // The editor's menus go before ヘルプ, the last menu of the bar.
  const QList<QAction*> bar = menuBar()->actions();
  QAction* help = bar.isEmpty() ? nullptr : bar.back();
  for (const res::MenuItem& popup : *popups) menuBar()->insertMenu(help, zv::BuildPopupMenu(popup, menuBar()));
  m_historyBox->show();
  ResizeListBox();
}
