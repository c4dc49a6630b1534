// The time-lapse capture engine of the picture view. The view keeps the
// capture settings and counters as its members (m_captureRect, m_interval,
// m_frameCount, ...); the engine works on them: it grabs the screen into the
// document's current picture, runs the capture timer, saves each frame as a
// numbered JPEG file in the capture folder, appends it to the tile list and
// stops on a frame count, a run time, too little free disk space, a capture
// folder that is gone, a tick that outlasts the interval, a frame that
// cannot be written or the user keeping unsaved edits that a frame would
// replace. While a command or a dialog has the current picture in hand the
// frames are still written and listed, and the picture stays as it is. It
// also drives the capture range window.
//
// The engine is a child object of the view, made on first use:
//   zv::CaptureEngine::Of(*g_pView).StartCapture();
//
// Time is measured with a monotonic clock, so a run across midnight or a
// change of the system clock does not disturb the limits.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/win_types.h"

class CPixmondeView;
class CZvImage;
class CCaptureRangeDlg;
class QTimer;

namespace zv {

class ScreenSource;

// Messages of the capture; the capture is stopped before each is shown.
inline constexpr const char* kFrameLimitText = "コマ撮り枚数が指定枚数に達しました。処理を停止します。";
inline constexpr const char* kDiskLimitText = "ハードディスクの残存容量が設定値に達しました。処理を停止します。";
inline constexpr const char* kTimeLimitText = "コマ撮り時間が指定時間に達しました。処理を停止します。";
inline constexpr const char* kOverrunText = "処理が間に合いません。";
// The user kept the unsaved edits of the picture a frame would replace.
inline constexpr const char* kEditsKeptText = "編集中の画像を残すため、コマ撮りを停止しました。";
// The capture folder is gone or out of reach; %1 is the folder.
inline constexpr const char* kFolderLostText = "コマ画像をこのフォルダに保存できなくなりました。処理を停止します。\n”%1”";

class CaptureEngine : public QObject {
  Q_OBJECT

 public:
  // The engine of view, created the first time it is asked for.
  static CaptureEngine& Of(CPixmondeView& view);
  ~CaptureEngine() override;

  // ---- grabbing --------------------------------------------------------------
  // The screen under m_captureRect as a new picture: (right − left) ×
  // (bottom − top) pixels, screen row y in buffer row height − 1 − y. When
  // the screen cannot be read or there is no memory for the picture, says so
  // in a message box and returns null.
  std::unique_ptr<CZvImage> GrabPicture();
  // Replaces the document's m_pImage by GrabPicture's picture. When the grab
  // fails (told) or the picture may not be replaced, leaves m_pImage alone
  // and returns false.
  bool CaptureScreen();
  // CaptureScreen, then shows the result 1:1 or fitted in the view.
  bool CaptureAndShow();

  // ---- a capture run ----------------------------------------------------------
  // Arms the timer at m_interval and starts a run counted from m_frameCount.
  // Refused (with the message) when the screen cannot be read.
  void StartCapture();
  void StopCapture();
  // Running ↔ paused; the run time counts again from the next tick.
  void PauseCapture();
  void ResetCaptureClocks();
  void ResetSessionClock();
  // One tick of the capture timer (the timer calls it; tests may too).
  void OnTimer();

  // ---- the capture range window -----------------------------------------------
  void ShowCaptureRange();
  void OnCaptureTest();      // 試し撮り of the range window
  void OnCaptureSetRange();  // 範囲設定 of the range window
  void OnCaptureClosed();    // the range window was cancelled or closed
  void OnCaptureMoved() {}   // the range window moved or changed size
  CCaptureRangeDlg* RangeWindow() const { return m_rangeDlg.get(); }

  // ---- rules of the document's update handlers --------------------------------
  bool PauseChecked() const;
  bool PauseEnabled() const;
  bool StopEnabled() const;
  bool StartEnabled() const;
  bool RangeEnabled() const;

  // ---- seams ----------------------------------------------------------------
  void SetScreenSource(std::unique_ptr<ScreenSource> source);
  ScreenSource& Source();
  // Milliseconds of a monotonic clock.
  void SetClock(std::function<qint64()> now);
  QTimer& Timer() const { return *m_timer; }
  // The path the next frame will be saved to (the frame number after
  // m_frameCount, skipping numbers whose file already exists).
  QString NextFramePath(int* number) const;

 private:
  explicit CaptureEngine(CPixmondeView& view);
  void Stop(const char* message);
  // Stops the run with kFolderLostText for the capture folder.
  void StopFolderLost();
  CRect RangeWindowRect() const;

  CPixmondeView& m_view;
  QTimer* m_timer = nullptr;
  std::unique_ptr<ScreenSource> m_source;
  std::unique_ptr<CCaptureRangeDlg> m_rangeDlg;
  std::function<qint64()> m_now;
  qint64 m_tickStart = 0;
  qint64 m_tickEnd = 0;
  qint64 m_sessionStart = 0;
  bool m_inTick = false;  // OnTimer runs (and may be waiting for an answer)
};

}  // namespace zv
