#include "capture/capture_engine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <new>
#include <optional>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "capture/capture_range_dlg.h"
#include "capture/screen_source.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/end_request.h"
#include "platform/native_path.h"
#include "platform/ui_seam.h"
#include "res/strings.h"

namespace zv {

namespace {

// The picture of a grab: 24-bit rows from the bottom up, as every picture is kept.
std::unique_ptr<CZvImage> PictureFromGrab(const QImage& grab) {
  const QImage rgb = grab.convertToFormat(QImage::Format_RGB32);
  auto image = std::make_unique<CZvImage>();
  image->bytesPerPixel = 3;
  image->width = rgb.width();
  image->height = rgb.height();
  image->resultPixels = image->AllocBuffer();
  const int stride = image->Stride();
  for (int y = 0; y < image->height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    BYTE* row = image->resultPixels + std::size_t(image->height - 1 - y) * std::size_t(stride);
    for (int x = 0; x < image->width; ++x) {
      row[3 * x] = BYTE(qBlue(line[x]));
      row[3 * x + 1] = BYTE(qGreen(line[x]));
      row[3 * x + 2] = BYTE(qRed(line[x]));
    }
  }
  return image;
}

QString FrameName(const QString& prefix, int number) {
  return prefix + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + QStringLiteral(".jpg");
}

}  // namespace

CaptureEngine& CaptureEngine::Of(CPixmondeView& view) {
  if (auto* engine = view.findChild<CaptureEngine*>(QString(), Qt::FindDirectChildrenOnly)) return *engine;
  return *new CaptureEngine(view);
}

CaptureEngine::CaptureEngine(CPixmondeView& view) : QObject(&view), m_view(view) {
  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, &CaptureEngine::OnTimer);
  // A program asked to end stops its run at once: the frames written stay,
  // and a tick under way finishes its frame first (it runs to its end before
  // the request is seen, or stops at its next question).
  connect(&EndNotifier::Instance(), &EndNotifier::EndAsked, this, &CaptureEngine::StopCapture);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  m_now = [clock] { return clock->elapsed(); };
}

CaptureEngine::~CaptureEngine() = default;

void CaptureEngine::SetScreenSource(std::unique_ptr<ScreenSource> source) { m_source = std::move(source); }

ScreenSource& CaptureEngine::Source() {
  if (!m_source) m_source = MakeDesktopScreenSource();
  return *m_source;
}

void CaptureEngine::SetClock(std::function<qint64()> now) { m_now = std::move(now); }

// ---- grabbing ---------------------------------------------------------------

std::unique_ptr<CZvImage> CaptureEngine::GrabPicture() {
  QString reason;
  if (!Source().IsAvailable(&reason)) {
    MessageBox(reason, MB_OK, MB_ICONWARNING);
    return nullptr;
  }
  const CRect rect = m_view.m_captureRect;
  QImage grab = Source().Grab(rect);
  if (grab.size() != QSize(rect.Width(), rect.Height())) {
    // Whatever the source delivered, the picture is exactly the rectangle.
    QImage exact(std::max(rect.Width(), 0), std::max(rect.Height(), 0), QImage::Format_RGB32);
    exact.fill(Qt::black);
    for (int y = 0; y < std::min(exact.height(), grab.height()); ++y)
      for (int x = 0; x < std::min(exact.width(), grab.width()); ++x) exact.setPixel(x, y, grab.pixel(x, y));
    grab = exact;
  }
  try {
    return PictureFromGrab(grab);
  } catch (const std::bad_alloc&) {
    MessageBox(QString::fromUtf8(kOutOfMemoryText), MB_OK, MB_ICONERROR);
    return nullptr;
  }
}

bool CaptureEngine::CaptureScreen() {
  if (!g_pDoc) return false;
  std::unique_ptr<CZvImage> picture = GrabPicture();
  return picture && g_pDoc->ReplaceCurrentPicture(std::move(picture));
}

bool CaptureEngine::CaptureAndShow() {
  if (!CaptureScreen()) return false;
  m_view.UpdateZoom();
  m_view.m_displayMode = 4;
  m_view.InvalidateAll();
  m_view.UpdateScrollSizes();
  return true;
}

// ---- a capture run ----------------------------------------------------------

void CaptureEngine::StartCapture() {
  if (EndRequested()) return;
  QString reason;
  if (!Source().IsAvailable(&reason)) {
    MessageBox(reason, MB_OK, MB_ICONWARNING);
    return;
  }
  m_timer->start(m_view.m_interval);
  m_view.m_countAtStart = m_view.m_frameCount;
  m_view.m_resetClocks = 1;
  m_view.m_captureRunning = 1;
  m_view.m_captureActive = 1;
  ResetCaptureClocks();
}

void CaptureEngine::StopCapture() {
  m_timer->stop();
  m_view.m_captureRunning = 0;
  m_view.m_captureActive = 0;
}

void CaptureEngine::PauseCapture() {
  m_view.m_resetClocks = 1;
  ResetCaptureClocks();
  m_view.m_captureRunning = m_view.m_captureRunning ? 0 : 1;
}

void CaptureEngine::ResetCaptureClocks() {
  m_tickEnd = m_now();
  m_tickStart = m_now();
}

void CaptureEngine::ResetSessionClock() { m_sessionStart = m_now(); }

void CaptureEngine::Stop(const char* message) {
  StopCapture();
  MessageBox(QString::fromUtf8(message));
}

void CaptureEngine::StopFolderLost() {
  StopCapture();
  const QString folder = g_pDoc ? g_pDoc->m_captureFolder : QString();
  MessageBox(QString::fromUtf8(kFolderLostText).arg(DisplayPath(folder)));
}

QString CaptureEngine::NextFramePath(int* number) const {
  const QString folder = g_pDoc ? g_pDoc->m_captureFolder : QString();
  int n = m_view.m_frameCount + 1;
  QString path = folder + QLatin1Char('/') + FrameName(m_view.m_capturePrefix, n);
  while (QFileInfo::exists(path)) path = folder + QLatin1Char('/') + FrameName(m_view.m_capturePrefix, ++n);
  if (number) *number = n;
  return path;
}

void CaptureEngine::OnTimer() {
  CPixmondeView& v = m_view;
  // A tick waits for no other: a question about unsaved edits may be open.
  if (!v.m_captureRunning || !g_pDoc || m_inTick) return;
  if (EndRequested()) return StopCapture();
  m_inTick = true;
  struct TickEnd {
    bool& flag;
    ~TickEnd() { flag = false; }
  } tickEnd{m_inTick};
  if (v.m_resetClocks) {
    ResetCaptureClocks();
    ResetSessionClock();
  }
  v.m_resetClocks = 0;
  m_tickStart = m_now();

  if (v.m_stopOnCount && v.m_frameCount >= v.m_countAtStart + v.m_limitFrames) return Stop(kFrameLimitText);
  if (v.m_stopOnDisk) {
    // The limit acts on a free space that was measured. A drive that cannot
    // be measured is a capture folder gone (renamed, moved, deleted) or out
    // of reach: no frame can be saved there, and the limit cannot be kept.
    const std::optional<qint64> freeKB = g_pDoc->GetCaptureFreeKB();
    if (!freeKB) return StopFolderLost();
    // 64 bits: a drive with more than 2 TiB free must not read as nearly full.
    if (qint64(v.m_limitGB) * 1048576 >= *freeKB) return Stop(kDiskLimitText);
  }
  // Whole seconds from the first tick of the run (or of the resume) to the
  // end of the previous tick.
  const qint64 elapsed = (m_tickEnd - m_sessionStart) / 1000;
  if (v.m_stopOnTime && elapsed >= qint64(v.m_limitMinutes) * 60) return Stop(kTimeLimitText);

  QString reason;
  if (!Source().IsAvailable(&reason)) {
    StopCapture();
    MessageBox(reason, MB_OK, MB_ICONWARNING);
    return;
  }
  // The frame is a picture of its own until it has been saved and listed:
  // whatever becomes of the current picture, no frame taken is lost.
  std::unique_ptr<CZvImage> picture = GrabPicture();
  if (!picture) {
    StopCapture();
    return;
  }

  // Never overwrite a frame of an earlier run in the same folder: numbers
  // whose file exists are passed over and do not count as frames of this run.
  int number = 0;
  const QString path = NextFramePath(&number);
  // A frame that could not be written whole (a full disk, a folder gone) is
  // no frame: no file is left, it is neither counted nor listed, and the run
  // ends, since every later frame would fail the same way. The save never
  // makes the folder again: a folder no longer there is said so; the save
  // message names the folder whose room the user is asked to check.
  if (!picture->SaveJpeg(QFile::encodeName(path).constData())) {
    const QString folder = g_pDoc->m_captureFolder;
    if (!QFileInfo(folder).isDir()) return StopFolderLost();
    StopCapture();
    MessageBox(res::LoadString(res::IDS_SAVE_FAILED) + QStringLiteral("\n”") + DisplayPath(folder) +
               QStringLiteral("”"));
    return;
  }
  v.m_countAtStart += number - (v.m_frameCount + 1);
  v.m_frameCount = number;

  // Appending leaves the lines shown and the one selected as they are, so
  // a command open on a tile's picture is not disturbed.
  g_pDoc->AppendTileEntry(path);
  if (g_pMainFrame) g_pMainFrame->AddTileListEntry(int(g_pDoc->m_tilePaths.size()) - 1);
  // The tick's own work ends here; the user's answer below is not its time.
  m_tickEnd = m_now();

  // The frame becomes the current picture, unless a command or a dialog has
  // that picture in hand: it then stays and the view keeps showing it, and
  // the run goes on.
  if (!g_pDoc->IsPictureInUse()) {
    if (!g_pDoc->ReplaceCurrentPicture(std::move(picture))) {
      // The user keeps the unsaved edits of the picture (キャンセル, or a
      // save that did not happen): every later frame would ask again.
      StopCapture();
      MessageBox(QString::fromUtf8(kEditsKeptText));
      return;
    }
    v.UpdateZoom();
    v.InvalidateAll();
    v.UpdateScrollSizes();
  }

  if (m_tickEnd - m_tickStart > v.m_interval) Stop(kOverrunText);
}

// ---- the capture range window -----------------------------------------------

void CaptureEngine::ShowCaptureRange() {
  if (!m_rangeDlg) {
    m_rangeDlg = std::make_unique<CCaptureRangeDlg>(&m_view);
    m_view.m_pRangeDlg = m_rangeDlg.get();
    m_rangeDlg->Create();
  } else {
    m_rangeDlg->show();
  }
  m_view.m_rangeShown = 1;
}

CRect CaptureEngine::RangeWindowRect() const {
  return m_rangeDlg ? ScreenRectOfWindow(*m_rangeDlg) : m_view.m_captureRect;
}

void CaptureEngine::OnCaptureTest() {
  const CRect kept = m_view.m_captureRect;
  m_view.m_captureRect = RangeWindowRect();
  if (m_rangeDlg) m_rangeDlg->hide();
  WaitPumping(1000);  // lets the window system take the window off the screen
  CaptureAndShow();
  if (m_rangeDlg) m_rangeDlg->show();
  m_view.m_captureRect = kept;
}

void CaptureEngine::OnCaptureSetRange() {
  m_view.m_captureRect = RangeWindowRect();
  m_view.m_rangeSet = 1;
  if (m_rangeDlg) m_rangeDlg->hide();
  m_view.m_rangeShown = 0;
  WaitPumping(1000);
  CaptureAndShow();
}

void CaptureEngine::OnCaptureClosed() { m_view.m_rangeShown = 0; }

// ---- update rules -----------------------------------------------------------

bool CaptureEngine::PauseChecked() const { return m_view.m_captureRunning == 0; }
bool CaptureEngine::PauseEnabled() const { return m_view.m_captureActive != 0; }
bool CaptureEngine::StopEnabled() const { return m_view.m_captureActive != 0; }
bool CaptureEngine::StartEnabled() const {
  return m_view.m_rangeSet && !m_view.m_rangeShown && !m_view.m_captureActive;
}
bool CaptureEngine::RangeEnabled() const { return !m_view.m_captureActive && !m_view.m_rangeShown; }

}  // namespace zv
