// The frame every editing command runs in: ask for the values, run the
// routine on the current picture under the wait cursor with the main window
// disabled, and record the outcome as the newest history state.
//
// A picture without history first gets the picture as it stands recorded as
// state 0 ("初期状態"), so that the first command can be undone.
//
// A state counts only once its file is safely in the work folder: the
// routine runs, the new picture is written to a temporary, and only then are
// the redo states dropped, the temporary renamed and the counters advanced.
// A routine that runs out of memory or a state that cannot be written puts
// the picture back as it was and leaves history, rows and files untouched.
#include <QFile>

#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "platform/progress.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"

namespace {

const char* const kStateNotWritten = "履歴ファイルを書き込めませんでした。ディスクの空き容量を確認してください。";
const char* const kOutOfMemory = "メモリが不足しています。";
const char* const kSwitchToActualSize = "等倍表示に切り替えます。";

// The current picture's result as it was before the command.
class PictureBackup {
 public:
  explicit PictureBackup(const CZvImage& m) : width_(m.width), height_(m.height), size_(m.BufferSize()) {
    if (m.resultPixels && size_) {
      bytes_.reset(new BYTE[size_]);
      std::memcpy(bytes_.get(), m.resultPixels, size_);
    }
  }
  void Restore(CZvImage& m, bool keepSource) const {
    if (!keepSource) m.FreeSource();
    if (m.width != width_ || m.height != height_) {
      // Buffers of the other size cannot stay beside the old result.
      m.FreeOverlay();
      m.FreeMask();
      CZvImage::FreeBuffer(m.resultPixels);
      m.width = width_;
      m.height = height_;
    }
    if (!bytes_) return;
    if (!m.resultPixels) m.resultPixels = m.AllocBuffer();
    std::memcpy(m.resultPixels, bytes_.get(), size_);
  }

 private:
  int width_, height_;
  std::size_t size_;
  std::unique_ptr<BYTE[]> bytes_;
};

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

void CPixmondeDoc::OnUpdateEditCommand(zv::CmdUI& ui) { ui.Enable(m_pImage != nullptr && m_composeMode == 0); }

bool CPixmondeDoc::RunEditCommand(const zv::EditCommand& command) {
  // One command at a time: a pump inside a routine must not start another
  // from a shortcut, nor may a command run beside a mosaic build.
  if (!m_pImage || m_editing || m_busy) return false;
  m_editing = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{m_editing};

  // Every current picture has a result buffer: one made or opened from a
  // source alone shows that source.
  if (!m_pImage->resultPixels && m_pImage->sourcePixels) m_pImage->CopySourceToResult();
  if (!m_pImage->resultPixels) return false;

  std::optional<zv::WaitCursorScope> cursor;
  std::optional<zv::MainWindowDisabledScope> disabled;
  if (command.flags & zv::kEditDialogInBracket) {
    cursor.emplace();
    disabled.emplace();
  }
  std::optional<zv::EditRun> run = command.ask(*m_pImage);
  if (!run) return false;
  if (!cursor) {
    cursor.emplace();
    disabled.emplace();
  }
  const bool initialRecorded = m_historyLast < 0;
  if (initialRecorded && !RecordInitialState()) {
    disabled.reset();
    zv::MessageBox(QString::fromUtf8(kStateNotWritten), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  }

  const QString label = QString::fromUtf8(command.label);
  zv::ProgressSink& progress = zv::Progress();
  progress.ShowProgressBar();
  const int progressEnd = run->range >= 0 ? run->range : 2 * m_pImage->height;
  progress.SetProgressRange(0, progressEnd);
  progress.SetProgressPos(0);
  const bool onBuffers = (command.flags & zv::kEditOnBuffers) != 0;
  const PictureBackup backup(*m_pImage);
  try {
    if (!onBuffers) m_pImage->CopyResultToSource();
    progress.SetStatusText(label);
    if (run->routine) run->routine(*m_pImage);
    if (!onBuffers) m_pImage->FreeSource();
  } catch (const std::bad_alloc&) {
    progress.SetProgressPos(0);
    backup.Restore(*m_pImage, onBuffers);
    if (initialRecorded) DropInitialState();
    if (g_pView) g_pView->RefreshPicture();
    disabled.reset();
    zv::MessageBox(QString::fromUtf8(kOutOfMemory), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  }

  // The new state's file, first under a name of its own.
  // Without a work folder there is nowhere to keep a state.
  const int n = m_historyCurrent + 1;
  const QString temp = m_workFolder.isEmpty() ? QString() : m_workFolder + QStringLiteral("/ktz_hist_new.tmp");
  bool written = !temp.isEmpty() && !GetHistoryPath(n).isEmpty() && m_pImage->SaveSnapshot(Native(temp).constData());
  if (written) {
    // Drop the redo states, files first, then their rows from the bottom up.
    for (int i = m_historyCurrent + 1; i <= m_historyLast; ++i) CZvImage::RemoveFile(Native(GetHistoryPath(i)).constData());
    if (g_pMainFrame)
      for (int i = m_historyLast; i >= m_historyCurrent + 1; --i) g_pMainFrame->DeleteHistoryItem(i);
    m_historyLast = m_historyCurrent;
    QFile::remove(GetHistoryPath(n));
    written = QFile::rename(temp, GetHistoryPath(n));
  }
  if (!written) {
    progress.SetProgressPos(0);
    if (!temp.isEmpty()) QFile::remove(temp);
    backup.Restore(*m_pImage, onBuffers);
    if (initialRecorded) DropInitialState();
    if (g_pView) g_pView->RefreshPicture();
    disabled.reset();
    zv::MessageBox(QString::fromUtf8(kStateNotWritten), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  }
  // The routines step the bar by their own count of rows, which is often
  // less than the range (one pass in a range of two): a finished command
  // shows a full bar, never one that stopped part way.
  progress.SetProgressPos(progressEnd);
  m_historyLast = m_historyCurrent = n;
  // A saved state among the dropped redo states is gone: no state is saved.
  if (m_savedState >= n) m_savedState = kNoSavedState;
  zv::WriteProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), m_historyLast);
  if (g_pMainFrame) {
    g_pMainFrame->InsertHistoryItem(label, n);
    g_pMainFrame->SetHistorySel(n);
  }
  if (g_pView) {
    if (command.flags & zv::kEditRefit) {
      g_pView->UpdateZoom();
      g_pView->m_displayMode = 4;
      g_pView->InvalidateAll();
      g_pView->UpdateScrollSizes();
    } else {
      g_pView->SetDisplayMode(4);
    }
  }
  disabled.reset();
  if (command.flags & zv::kEditActualSize) SwitchToActualSize();
  return true;
}

void CPixmondeDoc::SwitchToActualSize() {
  if (!g_pView || !g_pView->m_bFit || g_pView->m_zoom >= 1.0f) return;
  zv::MessageBox(QString::fromUtf8(kSwitchToActualSize));
  g_pView->m_bFit = 0;
  g_pView->UpdateZoom();
  g_pView->UpdateScrollSizes();
  g_pView->InvalidateAll();
}

void CPixmondeDoc::DeclareEditCommands() {
  for (const zv::EditCommand& command : zv::EditCommands())
    OnRange(
        command.id, command.id, [this, &command](int) { RunEditCommand(command); },
        [this](zv::CmdUI& ui) { OnUpdateEditCommand(ui); });
}
