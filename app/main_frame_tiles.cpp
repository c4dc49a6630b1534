// The tile list box of the list bar: one line per tile, newest on top (line
// p shows tile n - 1 - p), and the editor's plain history-list helpers.
#include <QFile>

#include <memory>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/tile_list_box.h"
#include "image/zv_image.h"
#include "platform/native_path.h"

namespace {

bool IsTile(int t, size_t count) { return t >= 0 && size_t(t) < count; }

}  // namespace

QString CMainFrame::FormatTileListEntry(int t, bool enabled) const {
  int uses = 0;
  QString name;
  if (g_pDoc && IsTile(t, g_pDoc->m_tileUseCounts.size())) uses = g_pDoc->m_tileUseCounts[size_t(t)];
  if (g_pDoc && IsTile(t, g_pDoc->m_tileNames.size())) name = g_pDoc->m_tileNames[size_t(t)];
  return (enabled ? QStringLiteral("○") : QStringLiteral("×")) + QStringLiteral("   ") +
         QString::asprintf("%06d", uses) + QStringLiteral("   ") + name;
}

void CMainFrame::AddTileListEntry(int t) { m_listBox->InsertString(0, FormatTileListEntry(t, true)); }

void CMainFrame::RefreshTileListEntry(int t) {
  const int p = m_listBox->GetCount() - t - 1;
  if (p < 0 || p >= m_listBox->GetCount() || !g_pDoc || !IsTile(t, g_pDoc->m_tileEnabled.size())) return;
  // The line is rewritten where it stands: the other lines keep their layout.
  m_listBox->SetString(p, FormatTileListEntry(t, g_pDoc->m_tileEnabled[size_t(t)] != 0));
  m_listBox->SetCurSel(p);
}

void CMainFrame::SelectTileListEntry(int t, bool now) {
  const int p = m_listBox->GetCount() - t - 1;
  if (p < 0 || p >= m_listBox->GetCount()) return;
  if (now)
    m_listBox->SetCurSelNow(p);
  else
    m_listBox->SetCurSel(p);
}

void CMainFrame::ShowSelectedTile() { OnSelChangeTileList(); }

void CMainFrame::ClearTileList() {
  m_listBox->ResetContent();
  m_tileShown = -1;
}

int CMainFrame::GetListCount() const { return m_listBox->GetCount(); }

int CMainFrame::InsertListItem(const QString& text, int index) { return m_listBox->InsertString(index, text); }
int CMainFrame::SetListSel(int index) { return m_listBox->SetCurSel(index); }
void CMainFrame::DeleteListItem(int index) { m_listBox->DeleteString(index); }
QString CMainFrame::GetListText(int index) const { return m_listBox->GetText(index); }
bool CMainFrame::IsListItemSelected(int index) const { return m_listBox->GetSel(index); }

void CMainFrame::OnSelChangeTileList() {
  if (!g_pDoc || g_pDoc->m_busy) return;
  const int p = m_listBox->GetCurSel();
  if (p < 0) return;
  const int t = m_listBox->GetCount() - 1 - p;
  if (!IsTile(t, g_pDoc->m_tilePaths.size())) return;
  // A tile that cannot be read gives an empty picture: the view shows grey.
  const QString path = g_pDoc->m_tilePaths[size_t(t)];
  auto picture = std::make_unique<CZvImage>();
  picture->LoadFile(zv::EncodePath(path).constData());
  if (!g_pDoc->ReplaceCurrentPicture(std::move(picture), path)) {
    // The picture stays: so does the line that shows which tile it is.
    if (IsTile(m_tileShown, g_pDoc->m_tilePaths.size()))
      SelectTileListEntry(m_tileShown, true);
    else
      m_listBox->SetCurSel(-1);
    return;
  }
  m_tileShown = t;
  if (m_pictureView) m_pictureView->RefreshPicture();
}

void CMainFrame::OnDblClkTileList() {
  if (!g_pDoc || g_pDoc->m_busy) return;
  const int p = m_listBox->GetCurSel();
  if (p < 0) return;
  const int t = m_listBox->GetCount() - (p + 1);
  if (!IsTile(t, g_pDoc->m_tileEnabled.size())) return;
  int& enabled = g_pDoc->m_tileEnabled[size_t(t)];
  enabled = enabled == 0 ? 1 : 0;
  m_listBox->SetString(p, FormatTileListEntry(t, enabled != 0));
  m_listBox->SetCurSel(p);
}
