// The capture test loop (33081): frames as fast as the screen can be read,
// into the work folder, listed as lines of the list box while it runs.
#include <QFile>
#include <QSet>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "capture/capture_engine.h"
#include "image/zv_image.h"
#include "platform/message_pump.h"
#include "platform/ui_seam.h"
#include "res/strings.h"

void CPixmondeDoc::OnCaptureTestLoop() {
  // Started again from inside its own pumps it would run a second loop
  // within the first.
  if (m_busy || m_captureTestRunning) return;
  m_captureTestRunning = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{m_captureTestRunning};
  m_capturePaused = 0;
  m_captureStop = 0;
  QSet<QString> listed;
  for (int n = 0; n < 3000; ++n) {
    if (m_capturePaused) {
      --n;  // the number waits for the resume
      zv::PumpMessagesNow();
    } else {
      if (!g_pView || !zv::CaptureEngine::Of(*g_pView).CaptureScreen()) break;
      const QString name = QStringLiteral("test%1.jpg").arg(n + 1, 6, 10, QLatin1Char('0'));
      // A frame that cannot be written is no frame, and neither would the
      // next ones be: the loop ends, as a capture run does.
      if (!m_tempFolder.isEmpty() &&
          !m_pImage->SaveJpeg(QFile::encodeName(m_tempFolder + QLatin1Char('/') + name).constData())) {
        zv::MessageBox(res::LoadString(res::IDS_SAVE_FAILED));
        break;
      }
      if (g_pMainFrame) {
        g_pMainFrame->InsertListItem(name, 0);
        listed.insert(name);
      }
      zv::PumpMessagesNow();
    }
    if (m_captureStop) n = 3000;
  }
  m_captureStop = 1;
  // The lines have no tile behind them; leaving them would shift every tile's
  // place in the list box, so they go when the loop ends.
  if (g_pMainFrame)
    for (int p = g_pMainFrame->GetListCount() - 1; p >= 0; --p)
      if (listed.contains(g_pMainFrame->GetListText(p))) g_pMainFrame->DeleteListItem(p);
}

void CPixmondeDoc::OnCaptureTestStop() { m_captureStop = 1; }

void CPixmondeDoc::OnCaptureTestPause() { m_capturePaused = m_capturePaused ? 0 : 1; }
