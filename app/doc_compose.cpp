// Leaving the editor's compose mode without keeping the blend.
#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"

void CPixmondeDoc::LeaveCompositeMode() {
  if (!m_pImage) return;
  // The overlay itself becomes the result (nothing happens without one): the
  // same bytes as a copy, and nothing to allocate on the way out.
  if (m_pImage->overPixels) {
    CZvImage::FreeBuffer(m_pImage->resultPixels);
    m_pImage->resultPixels = m_pImage->overPixels;
    m_pImage->overPixels = nullptr;
  }
  m_pImage->FreeSource();
  m_pImage->FreeMask();
  if (g_pView) {
    g_pView->m_displayMode = 4;
    g_pView->InvalidateRect(g_pView->GetImageRect());
  }
}
