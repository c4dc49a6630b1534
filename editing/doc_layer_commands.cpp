// Fixed changes of the current picture's overlay and mask (合成 > レイヤー):
// they serve the layered picture of compose mode, are enabled while the mode
// is on, and keep no history state.
#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"

namespace {

// 9 × 9 disc of ones ((r − 4)² + (c − 4)² ≤ 17), 57 in all.
constexpr short kDiscKernel[81] = {
    0, 0, 0, 1, 1, 1, 0, 0, 0,  //
    0, 0, 1, 1, 1, 1, 1, 0, 0,  //
    0, 1, 1, 1, 1, 1, 1, 1, 0,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    0, 1, 1, 1, 1, 1, 1, 1, 0,  //
    0, 0, 1, 1, 1, 1, 1, 0, 0,  //
    0, 0, 0, 1, 1, 1, 0, 0, 0,  //
};
// The divisor matches the 57 ones of the disc above, so each weighted sum is divided by the number
// of pixels it takes in.
constexpr int kDiscDivisor = 57;

// Shows the buffer of display mode mode (4 recomposes first).
void ShowBuffer(int mode) {
  if (g_pView) g_pView->SetDisplayMode(mode);
}

}  // namespace

// Every layer command shares OnUpdateCompositeTools, so each is enabled only while compose mode is
// on and no editing command is running.
void CPixmondeDoc::DeclareLayerCommands() {
  On(32798, &CPixmondeDoc::OnSourceToOverlay, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32810, &CPixmondeDoc::OnOverlayShiftRGB, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32811, &CPixmondeDoc::OnOverlayShiftCMY, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32813, &CPixmondeDoc::OnOverlayShiftHSB, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32814, &CPixmondeDoc::OnOverlayAverageColor, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32815, &CPixmondeDoc::OnOverlayBlur, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32857, &CPixmondeDoc::OnLightenOverlay, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32799, &CPixmondeDoc::OnMaskRampUp, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32800, &CPixmondeDoc::OnMaskRampDown, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32801, &CPixmondeDoc::OnMaskRampRight, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32802, &CPixmondeDoc::OnMaskRampLeft, &CPixmondeDoc::OnUpdateCompositeTools);
  On(kOverlayOnlyCommand, &CPixmondeDoc::OnOverlayOnly, &CPixmondeDoc::OnUpdateCompositeTools);
}

void CPixmondeDoc::OnSourceToOverlay() {
  if (!m_pImage) return;
  // Unlike the overlay changes below, this one does not check for an empty overlay first, since it
  // fills the overlay from the source.
  m_pImage->CopySourceToOverlay();
  ShowBuffer(2);
}

void CPixmondeDoc::OnOverlayShiftRGB() {
  // An empty overlay ends the command at once; the amounts passed are fixed here, not asked of the
  // user.
  if (!m_pImage || m_pImage->IsOverlayEmpty()) return;
  m_pImage->ChangeOverRGB(100, 50, 200);
  ShowBuffer(2);
}

void CPixmondeDoc::OnOverlayShiftCMY() {
  if (!m_pImage || m_pImage->IsOverlayEmpty()) return;
  m_pImage->ChangeOverCMY(0, 0, 200);
  ShowBuffer(2);
}

void CPixmondeDoc::OnOverlayShiftHSB() {
  if (!m_pImage || m_pImage->IsOverlayEmpty()) return;
  m_pImage->ChangeOverHSB(100, 50, 30);
  ShowBuffer(2);
}

void CPixmondeDoc::OnOverlayAverageColor() {
  if (!m_pImage || m_pImage->IsOverlayEmpty()) return;
  m_pImage->ColorOverAverage(100, 200, 250);
  ShowBuffer(2);
}

void CPixmondeDoc::OnOverlayBlur() {
  if (!m_pImage || m_pImage->IsOverlayEmpty()) return;
  m_pImage->ConvolveOverlay(kDiscKernel, 9, kDiscDivisor);
  // Marks the overlay as changed; KeepCompositeMode clears this flag when the blend is kept as a
  // history state.
  m_pImage->overChanged = 1;
  ShowBuffer(2);
}

void CPixmondeDoc::OnLightenOverlay() {
  // Checks the source rather than the overlay, unlike the overlay changes above.
  if (!m_pImage || m_pImage->IsSourceEmpty()) return;
  m_pImage->LightenIntoOverlay();
  // The buffer shown stays; it is drawn again, so a blend shows the change.
  if (g_pView) g_pView->InvalidateRect(g_pView->GetImageRect());
}

void CPixmondeDoc::OnMaskRampUp() {
  if (!m_pImage) return;
  // The ramp spans every row from the first to the last, running from 0 to 255; OnMaskRampDown
  // passes the same rows with the ends swapped. Mode 4 recomposes, so the blend shows the new
  // mask.
  m_pImage->MaskRampRows(0, m_pImage->height - 1, 0, 255);
  ShowBuffer(4);
}

void CPixmondeDoc::OnMaskRampDown() {
  if (!m_pImage) return;
  m_pImage->MaskRampRows(0, m_pImage->height - 1, 255, 0);
  ShowBuffer(4);
}

void CPixmondeDoc::OnMaskRampRight() {
  if (!m_pImage) return;
  // Same as the row ramps but across columns 0 to width − 1; OnMaskRampLeft swaps the ends.
  m_pImage->MaskRampColumns(0, m_pImage->width - 1, 0, 255);
  ShowBuffer(4);
}

void CPixmondeDoc::OnMaskRampLeft() {
  if (!m_pImage) return;
  m_pImage->MaskRampColumns(0, m_pImage->width - 1, 255, 0);
  ShowBuffer(4);
}

void CPixmondeDoc::OnOverlayOnly() {
  if (!m_pImage) return;
  m_pImage->CopySourceToOverlay();
  // Fills the mask with 255, not the 128 that compose mode starts with and OnResetMask restores.
  m_pImage->FillMask(255);
  ShowBuffer(4);
}
