// 観賞: the viewing settings dialog and the loop of passes that replays the
// build as an animation, once per count or until 中止.
#include "app/pixmonde_doc.h"
#include "mosaic/viewing_settings_dlg.h"
#include "platform/main_window_input.h"

void CPixmondeDoc::RunViewingCommand(const std::function<bool()>& pass) {
  if (m_busy) return;
  // Every pass replaces the picture: nothing is asked that could not run.
  if (!MayReplaceCurrentPicture()) return;
  zv::MainWindowEnabledAtEnd enabledAtEnd;  // whatever the passes' routines disabled
  CViewingSettingsDlg dlg;
  dlg.m_repeatCount = m_viewingRepeat;
  dlg.m_repeatMode = m_viewingUnlimited;
  dlg.m_placeWait = m_viewingPlaceWait;
  dlg.m_endWait = m_viewingEndWait;
  dlg.m_backgroundMode = m_viewingHideBackground;
  if (dlg.DoModal() != zv::IDOK) return;

  m_viewingRepeat = dlg.m_repeatCount;
  m_viewingUnlimited = dlg.m_repeatMode;
  m_viewingPlaceWait = dlg.m_placeWait;
  m_viewingEndWait = dlg.m_endWait;
  m_viewingHideBackground = dlg.m_backgroundMode;
  m_viewingPass = 0;
  m_viewingActive = 1;

  // Every pass ends with 戻る, so the background is shown between passes and
  // afterwards while 進む shows the last finished mosaic. A pass that could
  // not start or was aborted ends the loop: without that an unlimited loop
  // would go on refusing forever. So does a background that did not come
  // back (said so): the next pass would build on the mosaic.
  if (m_viewingUnlimited == 0) {
    for (int i = 0; i < m_viewingRepeat; ++i) {
      m_viewingPass = i;
      const bool finished = pass();
      OnBack();
      if (!finished || m_viewingActive == 0 || m_showingBackground == 0) break;
    }
  } else {
    bool finished = true;
    do {
      finished = pass();
      OnBack();
      m_viewingPass += 1;
    } while (finished && m_viewingActive == 1 && m_showingBackground == 1);
  }
  m_viewingActive = 0;
}

void CPixmondeDoc::OnViewHighQuality() {
  RunViewingCommand([this] { return BuildViewingHighQuality(); });
}

void CPixmondeDoc::OnViewFast() {
  RunViewingCommand([this] { return BuildViewingFast(); });
}
