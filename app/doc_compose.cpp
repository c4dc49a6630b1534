// Leaving the editor's compose mode without keeping the blend.
#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"

void CPixmondeDoc::LeaveCompositeMode() {
  if (!m_pImage) return;
  m_pImage->CopyOverlayToResult();  // nothing happens without an overlay
  m_pImage->FreeSource();
  m_pImage->FreeOverlay();
  m_pImage->FreeMask();
  if (g_pView) {
    g_pView->m_displayMode = 4;
    g_pView->InvalidateRect(g_pView->GetImageRect());
  }
}
