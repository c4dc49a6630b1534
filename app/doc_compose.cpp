// Leaving the editor's compose mode without keeping the blend, and what it
// gives back: the picture as it was before the mode began. The layer
// commands, the overlay and mask files and the tools all change the mode's
// buffers, the overlay among them, so that picture is recorded on its own as
// the mode begins: as the history state whose file holds it (nothing kept in
// memory), or as a copy when no state holds it.
#include <QFile>

#include <cstring>
#include <new>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/result_fingerprint.h"
#include "image/zv_image.h"
#include "platform/message_pump.h"

bool CPixmondeDoc::StateShownHoldsPicture() const {
  return m_pImage && m_historyCurrent >= 0 && m_stateShown == m_historyCurrent &&
         zv::ResultFingerprint(*m_pImage) == m_stateShownPrint;
}

void CPixmondeDoc::ForgetPictureBeforeCompose() {
  m_composeBefore.reset();
  m_composeBeforeState = -1;
}

void CPixmondeDoc::KeepPictureBeforeCompose() {
  ForgetPictureBeforeCompose();
  if (!m_pImage || !m_pImage->resultPixels) return;
  if (StateShownHoldsPicture()) {
    m_composeBeforeState = m_historyCurrent;
    return;
  }
  auto copy = std::make_unique<CZvImage>();
  copy->width = m_pImage->width;
  copy->height = m_pImage->height;
  copy->bytesPerPixel = 3;
  copy->resultPixels = copy->AllocBuffer();
  std::memcpy(copy->resultPixels, m_pImage->resultPixels, m_pImage->BufferSize());
  m_composeBefore = std::move(copy);
}

bool CPixmondeDoc::LeaveCompositeMode() {
  if (!m_pImage) return true;
  if (m_composeBefore) {
    // The copy's buffer becomes the result: nothing to allocate on the way out.
    CZvImage::FreeBuffer(m_pImage->resultPixels);
    m_pImage->resultPixels = m_composeBefore->resultPixels;
    m_composeBefore->resultPixels = nullptr;
    m_pImage->width = m_composeBefore->width;
    m_pImage->height = m_composeBefore->height;
  } else if (m_composeBeforeState >= 0) {
    // Read into the result's own buffer (the picture keeps its size in the
    // mode), so that nothing need be allocated either.
    bool back = false;
    try {
      back = m_pImage->RestoreSnapshot(QFile::encodeName(GetHistoryPath(m_composeBeforeState)).constData());
    } catch (const std::bad_alloc&) {
    }
    if (!back) {
      // The blend is still whole in the mode's buffers: shown again, it
      // replaces whatever part of the file came in.
      m_pImage->maskChanged = 1;
      if (g_pView) g_pView->InvalidateRect(g_pView->GetImageRect());
      return false;
    }
  } else if (m_pImage->overPixels) {
    // No record (a mode not begun by 合成モード): the overlay is the picture
    // as the mode began.
    CZvImage::FreeBuffer(m_pImage->resultPixels);
    m_pImage->resultPixels = m_pImage->overPixels;
    m_pImage->overPixels = nullptr;
  }
  ForgetPictureBeforeCompose();
  m_pImage->FreeSource();
  m_pImage->FreeOverlay();
  m_pImage->FreeMask();
  m_pImage->maskChanged = m_pImage->overChanged = 0;
  if (g_pView) {
    g_pView->m_displayMode = 4;
    g_pView->InvalidateRect(g_pView->GetImageRect());
  }
  return true;
}

bool CPixmondeDoc::IsCommandRunning() const { return m_editing || m_busy || zv::InsidePumpPoint(); }
