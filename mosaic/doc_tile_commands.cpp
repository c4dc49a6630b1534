// The tile-list commands of the ファイル menu: add a folder, add one file, clear.
#include <memory>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

// The number of tiles as the list box shows them.
int TileListCount(const CPixmondeDoc& doc) {
  return g_pMainFrame ? g_pMainFrame->GetListCount() : int(doc.m_tilePaths.size());
}

// The newest tile becomes the selected line and the current picture.
void ShowNewestTile(const CPixmondeDoc& doc) {
  const int count = int(doc.m_tilePaths.size());
  if (count < 1 || !g_pMainFrame) return;
  g_pMainFrame->SelectTileListEntry(count - 1);
  g_pMainFrame->ShowSelectedTile();
}

}  // namespace

void CPixmondeDoc::OnAddTileFolder() {
  if (m_busy || !g_pView) return;
  if (!g_pView->AddTileFolder()) return;
  ShowNewestTile(*this);
}

void CPixmondeDoc::OnAddTileFile() {
  if (m_busy || !g_pView) return;
  // A cancelled dialog changes nothing, not even the picture shown.
  if (!g_pView->AddTileFile()) return;
  ShowNewestTile(*this);
}

void CPixmondeDoc::OnClearTileList() {
  if (m_busy) return;
  if (!MayReplaceCurrentPicture()) return;
  if (zv::MessageBox(QStringLiteral("コマ画像リストをクリアしますか。"), zv::MB_YESNO) != zv::IDYES) return;
  // The picture shown goes with the list.
  if (!ReplaceCurrentPicture(nullptr)) return;
  ClearTileLists();
  if (g_pMainFrame) g_pMainFrame->ClearTileList();
  // The features, the settings and m_settingsDone stay: a confirmed setting
  // keeps the create commands available.
  if (g_pView) g_pView->RefreshPicture();
}

void CPixmondeDoc::OnUpdateAddTileFolder(zv::CmdUI& ui) {
  ui.Enable(TileListCount(*this) == 0 && !m_busy && !IsCaptureRunning());
}

void CPixmondeDoc::OnUpdateClearTileList(zv::CmdUI& ui) {
  ui.Enable(TileListCount(*this) != 0 && !m_busy && !IsCaptureRunning());
}
