// The editor's parts of the main frame: the history list, the editing menu
// and the picture being edited named in the title and the bottom bar.
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/menu_builder.h"
#include "app/pixmonde_doc.h"
#include "app/tile_list_box.h"
#include "image/zv_image.h"
#include "platform/elided_label.h"
#include "platform/native_path.h"
#include "res/menus.h"

namespace {

// The menu of the bar titled text, or nullptr.
QMenu* MenuNamed(QMenuBar* bar, const QString& text) {
  for (QAction* action : bar->actions())
    if (action->menu() && action->text() == text) return action->menu();
  return nullptr;
}

}  // namespace

void CMainFrame::CreateHistoryList() {
  m_historyBox = new CTileListBox(m_wndListBar);
  m_historyBox->setObjectName(QStringLiteral("HistoryList"));
  m_historyBox->hide();
  // The selection always names the state shown: a click elsewhere is undone.
  m_historyBox->onSelChange = [this] { m_historyBox->SetCurSelNow(g_pDoc ? g_pDoc->m_historyCurrent : -1); };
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
  // The editor's menus go before ヘルプ, the last menu of the bar; its file
  // items lead the one ファイル menu, the first of the bar.
  const QList<QAction*> bar = menuBar()->actions();
  QAction* help = bar.isEmpty() ? nullptr : bar.back();
  QMenu* file = bar.isEmpty() ? nullptr : bar.front()->menu();
  for (const res::MenuItem& popup : *popups) {
    if (file && QString::fromUtf8(popup.text) == QString::fromUtf8(res::kEditorFilePopup)) {
      QAction* first = file->actions().isEmpty() ? nullptr : file->actions().front();
      for (const res::MenuItem& item : popup.items) {
        if (item.IsSeparator())
          file->insertSeparator(first);
        else
          file->insertAction(first, zv::MakeMenuItemAction(item, file));
      }
      file->insertSeparator(first);
      continue;
    }
    // A popup named like a menu of the bar ends that menu.
    if (QMenu* same = MenuNamed(menuBar(), QString::fromUtf8(popup.text))) {
      same->addSeparator();
      zv::AddMenuItems(same, popup.items);
      continue;
    }
    menuBar()->insertMenu(help, zv::BuildPopupMenu(popup, menuBar()));
  }
  ApplyBarProfile();
  CreateCaptureToolBar();
  m_historyBox->show();
  m_pictureText->show();
  m_pictureSize->show();
  ResizeListBox();
  UpdatePictureInfo();
}

void CMainFrame::UpdatePictureInfo() {
  if (!m_editingMenu) return;
  QString title = QStringLiteral("Zelvora");
  QString name, size;
  const CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  if (picture) {
    name = g_pDoc->m_picturePath.isEmpty() ? QStringLiteral("名称未設定")
                                           : zv::DisplayPath(QFileInfo(g_pDoc->m_picturePath).fileName());
    size = QStringLiteral("%1 × %2").arg(picture->width).arg(picture->height);
    title = name + QStringLiteral(" (") + size + QStringLiteral(") - ") + title;
    size += QStringLiteral(" ピクセル");
  }
  if (windowTitle() != title) setWindowTitle(title);
  if (m_pictureText->text() != name) m_pictureText->setText(name);
  if (m_pictureSize->text() != size) m_pictureSize->setText(size);
}

// The name and the size as the bar shows them side by side.
QString CMainFrame::PictureInfoText() const {
  if (m_pictureText->text().isEmpty()) return QString();
  return m_pictureText->text() + QStringLiteral("　") + m_pictureSize->text();
}
