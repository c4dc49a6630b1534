// 塗りつぶし and the new picture: both take their colour from the fill
// dialog that the document keeps.
#include <memory>
#include <optional>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/solid_fill_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

std::vector<EditCommand> FillCommands() {
  // The dialog is the document's own: no dialog is made and none destroyed.
  EditCommand fill;
  fill.id = 32807;
  fill.label = "塗りつぶし";
  fill.ask = [](const CZvImage&) -> std::optional<EditRun> {
    CSolidFillDlg& dialog = *g_pDoc->m_fillDlg;
    if (dialog.DoModal() != IDOK) return std::nullopt;
    const COLORREF c = dialog.m_color;
    return EditRun{[c](CZvImage& m) { m.FillResult(GetRValue(c), GetGValue(c), GetBValue(c)); }};
  };
  return {fill};
}

}  // namespace zv

void CPixmondeDoc::OnNewPicture() {
  // The picture is replaced only once the user confirmed the new one; never
  // under a running command or build, whose pumps may be showing it.
  if (m_editing || m_busy) return;
  if (!MayReplaceCurrentPicture()) return;
  const CRect before = g_pView && m_pImage ? g_pView->GetImageRect() : CRect{};
  m_newImageFlag = 1;
  if (m_fillDlg->DoModal() != zv::IDOK) return;
  const COLORREF c = m_fillDlg->m_color;
  auto picture = std::make_unique<CZvImage>(m_fillDlg->m_width, m_fillDlg->m_length, BYTE(GetRValue(c)),
                                            BYTE(GetGValue(c)), BYTE(GetBValue(c)));
  if (!ReplaceCurrentPicture(std::move(picture))) return;
  if (!g_pView) return;
  g_pView->UpdateZoom();
  g_pView->m_displayMode = 1;
  const CRect now = g_pView->GetImageRect();
  g_pView->InvalidateRect(CRect{std::min(before.left, now.left), std::min(before.top, now.top),
                                std::max(before.right, now.right), std::max(before.bottom, now.bottom)});
  g_pView->UpdateScrollSizes();
}
