// The document's capture commands: the time-lapse capture (range, start,
// stop, pause, settings), the capture frame window, the capture folder and
// the disk-space readings. The test loop is in doc_capture_test_loop.cpp.
#include <QFile>

#include <memory>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "capture/capture_engine.h"
#include "capture/capture_frame_dlg.h"
#include "capture/capture_settings_dlg.h"
#include "capture/disk_space.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

void CPixmondeDoc::DeclareCaptureCommands() {
  On(33079, &CPixmondeDoc::OnCaptureRange, &CPixmondeDoc::OnUpdateCaptureRange);
  On(33084, &CPixmondeDoc::OnCaptureStart, &CPixmondeDoc::OnUpdateCaptureStart);
  On(33085, &CPixmondeDoc::OnCaptureStop, &CPixmondeDoc::OnUpdateCaptureStop);
  On(33091, &CPixmondeDoc::OnCapturePause, &CPixmondeDoc::OnUpdateCapturePause);
  On(33086, &CPixmondeDoc::OnCaptureSettings, &CPixmondeDoc::OnUpdateCaptureSettings);
  On(33078, &CPixmondeDoc::OnCaptureFrame);
  On(33080, &CPixmondeDoc::OnCaptureFolder);
  On(33081, &CPixmondeDoc::OnCaptureTestLoop);
  On(33082, &CPixmondeDoc::OnCaptureTestStop);
  On(33083, &CPixmondeDoc::OnCaptureTestPause);
}

// ---- time-lapse commands ------------------------------------------------------

namespace {

using zv::CaptureEngine;

// Runs one of the picture view's capture actions unless the document is busy.
void RunCapture(bool busy, void (CaptureEngine::*action)()) {
  if (!busy && g_pView) (CaptureEngine::Of(*g_pView).*action)();
}

// One of the capture engine's states; false without a picture view.
bool CaptureSays(bool (CaptureEngine::*query)() const) {
  return g_pView && (CaptureEngine::Of(*g_pView).*query)();
}

}  // namespace

void CPixmondeDoc::OnCaptureRange() { RunCapture(m_busy, &CaptureEngine::ShowCaptureRange); }
void CPixmondeDoc::OnCaptureStart() { RunCapture(m_busy, &CaptureEngine::StartCapture); }
void CPixmondeDoc::OnCaptureStop() { RunCapture(m_busy, &CaptureEngine::StopCapture); }
void CPixmondeDoc::OnCapturePause() { RunCapture(m_busy, &CaptureEngine::PauseCapture); }

void CPixmondeDoc::OnUpdateCaptureRange(zv::CmdUI& ui) {
  ui.Enable(CaptureSays(&CaptureEngine::RangeEnabled) && !m_busy);
}

void CPixmondeDoc::OnUpdateCaptureStart(zv::CmdUI& ui) {
  ui.Enable(CaptureSays(&CaptureEngine::StartEnabled) && !m_busy && m_captureFolderSet);
}

void CPixmondeDoc::OnUpdateCaptureStop(zv::CmdUI& ui) {
  ui.Enable(CaptureSays(&CaptureEngine::StopEnabled) && !m_busy);
}

void CPixmondeDoc::OnUpdateCapturePause(zv::CmdUI& ui) {
  ui.SetCheck(CaptureSays(&CaptureEngine::PauseChecked));
  ui.Enable(CaptureSays(&CaptureEngine::PauseEnabled) && !m_busy);
}

void CPixmondeDoc::OnCaptureSettings() {
  if (m_busy || !g_pView) return;
  CPixmondeView& view = *g_pView;
  CCaptureSettingsDlg dlg;
  dlg.m_folderSet = m_captureFolderSet;
  dlg.m_folder = m_captureFolder;
  dlg.m_interval = view.m_interval;
  dlg.m_limitMinutes = view.m_limitMinutes;
  dlg.m_limitFrames = view.m_limitFrames;
  dlg.m_limitGB = view.m_limitGB;
  dlg.m_stopOnTime = view.m_stopOnTime;
  dlg.m_stopOnCount = view.m_stopOnCount;
  dlg.m_stopOnDisk = view.m_stopOnDisk;
  dlg.m_prefix = view.m_capturePrefix;
  if (dlg.DoModal() == zv::IDCANCEL) return;
  view.m_interval = dlg.m_interval;
  view.m_limitMinutes = dlg.m_limitMinutes;
  view.m_limitFrames = dlg.m_limitFrames;
  view.m_limitGB = dlg.m_limitGB;
  view.m_stopOnTime = dlg.m_stopOnTime;
  view.m_stopOnCount = dlg.m_stopOnCount;
  view.m_stopOnDisk = dlg.m_stopOnDisk;
  view.m_capturePrefix = dlg.m_prefix;
  m_captureFolderSet = dlg.m_folderSet;
  m_captureFolder = dlg.m_folder;
}

void CPixmondeDoc::OnUpdateCaptureSettings(zv::CmdUI& ui) {
  ui.Enable(!(g_pView && g_pView->m_captureActive) && !m_busy);
}

// ---- frame window and folder --------------------------------------------------

void CPixmondeDoc::OnCaptureFrame() {
  // The captured frame will replace the picture; never during compose mode,
  // whose tool window this one would replace.
  if (!ReplaceCurrentPicture(std::make_unique<CZvImage>())) return;
  // One frame window at a time: an earlier one (closed or not) goes first.
  delete m_pCaptureFrame;
  m_pCaptureFrame = new CCaptureFrameDlg(g_pMainFrame);
  m_pCaptureFrame->Create();
  if (g_pView) zv::CaptureEngine::Of(*g_pView).CaptureScreen();
}

void CPixmondeDoc::OnCaptureFolder() {
  const QString folder = zv::ChooseFolder(QStringLiteral("コマ画像を保存するフォルダを指定してください。"),
                                          m_captureFolder, g_pMainFrame);
  if (!folder.isEmpty()) m_captureFolder = folder;
}

// ---- disk space ---------------------------------------------------------------

quint64 CPixmondeDoc::GetDiskSpace(const QString& dir, int type) { return zv::ProbeDiskSpace(dir, type); }

std::optional<qint64> CPixmondeDoc::GetCaptureFreeKB() const {
  const std::optional<quint64> bytes = zv::MeasureDiskSpace(m_captureFolder, zv::kDiskAvailable);
  if (!bytes) return std::nullopt;
  return qint64(*bytes / 1024);
}
