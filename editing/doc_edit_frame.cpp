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
// The picture before the routine is in the file of the state shown (the
// frame knows it by the picture's fingerprint), so it is read back from
// there and the frame keeps no copy of it; only a picture that no state
// holds (changed since, as in compose mode) is copied for the command.
#include <QFile>

#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "effects/core/worker_team.h"
#include "image/picture_memory.h"
#include "image/result_fingerprint.h"
#include "image/zv_image.h"
#include "platform/file_removal.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "platform/progress.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"

namespace {

const char* const kStateNotWritten = "履歴ファイルを書き込めませんでした。ディスクの空き容量を確認してください。";
const char* const kSwitchToActualSize = "等倍表示に切り替えます。";
const char* const kStateUnreadable = "履歴ファイルを読み込めませんでした。";

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// How the picture comes back when the command fails. Its result is read back
// from the history state that holds it when there is one, so that nothing of
// it is kept in memory; otherwise a copy is kept for the command. Buffers the
// command added go; so do buffers it made anew at another size.
class PictureRestore {
 public:
  // stateFile: the history state that holds the picture as it is now, or
  // empty for a copy.
  PictureRestore(const CZvImage& m, const QString& stateFile)
      : width_(m.width),
        height_(m.height),
        source_(m.sourcePixels),
        overlay_(m.overPixels),
        mask_(m.maskPixels),
        stateFile_(stateFile) {
    if (stateFile_.isEmpty() && m.resultPixels) {
      copy_ = m.NewBuffer();
      std::memcpy(copy_.get(), m.resultPixels, m.BufferSize());
    }
  }
  // False when the state file could not be read back: the picture then
  // keeps what the command left of it.
  bool Restore(CZvImage& m) {
    const bool resized = m.width != width_ || m.height != height_;
    const auto drop = [resized](BYTE*& buffer, const BYTE* before) {
      if (buffer != before && (!before || resized)) CZvImage::FreeBuffer(buffer);
    };
    drop(m.sourcePixels, source_);
    drop(m.overPixels, overlay_);
    drop(m.maskPixels, mask_);
    if (!stateFile_.isEmpty()) {
      try {
        return m.RestoreSnapshot(Native(stateFile_).constData());
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
    m.width = width_;
    m.height = height_;
    CZvImage::FreeBuffer(m.resultPixels);
    m.resultPixels = copy_.release();
    return true;
  }

 private:
  int width_, height_;
  const BYTE* source_;
  const BYTE* overlay_;
  const BYTE* mask_;
  QString stateFile_;
  CZvImage::OwnedBuffer copy_;
};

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

  std::optional<zv::WaitCursorScope> cursor;
  std::optional<zv::MainWindowDisabledScope> disabled;
  std::optional<PictureRestore> restore;
  bool initialRecorded = false;
  zv::ProgressSink& progress = zv::Progress();
  int progressEnd = 0;
  // The picture goes back as it was (with no state 0 recorded for it), and
  // the user is told why.
  const auto fail = [&](const char* message) {
    if (progressEnd > 0) progress.SetProgressPos(0);
    const bool back = !restore || restore->Restore(*m_pImage);
    if (initialRecorded) DropInitialState();
    if (!back) m_stateShown = -1;
    if (g_pView) g_pView->RefreshPicture();
    disabled.reset();
    zv::MessageBox(QString::fromUtf8(message), zv::MB_OK, zv::MB_ICONERROR);
    if (!back) zv::MessageBox(QString::fromUtf8(kStateUnreadable), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  };

  const QString label = QString::fromUtf8(command.label);
  const bool onBuffers = (command.flags & zv::kEditOnBuffers) != 0;
  try {
    // Every current picture has a result buffer: one made or opened from a
    // source alone shows that source.
    if (!m_pImage->resultPixels && m_pImage->sourcePixels) m_pImage->CopySourceToResult();
    if (!m_pImage->resultPixels) return false;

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
    if (m_historyLast < 0) {
      if (!RecordInitialState()) return fail(kStateNotWritten);
      initialRecorded = true;
    }

    progress.ShowProgressBar();
    progressEnd = run->range >= 0 ? run->range : 2 * m_pImage->height;
    progress.SetProgressRange(0, progressEnd);
    progress.SetProgressPos(0);
    // The state shown holds the picture when it was just recorded, or while
    // the picture still has the fingerprint it had when its state was
    // written or read.
    const bool held = initialRecorded || StateShownHoldsPicture();
    restore.emplace(*m_pImage, held ? GetHistoryPath(m_historyCurrent) : QString());
    if (!onBuffers) m_pImage->CopyResultToSource();
    progress.SetStatusText(label);
    if (run->routine) run->routine(*m_pImage);
    if (!onBuffers) m_pImage->FreeSource();
  } catch (const std::bad_alloc&) {
    return fail(zv::kOutOfMemoryText);
  }

  // The new state's file, first under a name of its own.
  // Without a work folder there is nowhere to keep a state.
  const int n = m_historyCurrent + 1;
  const QString temp = m_workFolder.isEmpty() ? QString() : m_workFolder + QStringLiteral("/ktz_hist_new.tmp");
  // The new state will hold the picture: its fingerprint, when it can be
  // taken, is worked out beside the write.
  std::optional<std::uint64_t> print;
  const auto takePrint = [this, &print] {
    try {
      print = zv::ResultFingerprint(*m_pImage);
    } catch (const std::bad_alloc&) {
    }
  };
  // Redo states dropped for the new one; their space is let go once the
  // counter below is synced, which would otherwise wait for it.
  zv::FileRemoval dropped;
  bool written = false;
  {
    zv::fx::WorkerTeam beside;
    if (beside.Start(1, takePrint) == 0) takePrint();
    written = !temp.isEmpty() && !GetHistoryPath(n).isEmpty() && m_pImage->SaveSnapshot(Native(temp).constData());
    beside.Join();
  }
  if (written) {
    // Drop the redo states, files first, then their rows from the bottom up.
    QStringList redo{GetHistoryPath(n)};
    for (int i = n + 1; i <= m_historyLast; ++i) redo << GetHistoryPath(i);
    dropped.Remove(redo);
    if (g_pMainFrame)
      for (int i = m_historyLast; i >= m_historyCurrent + 1; --i) g_pMainFrame->DeleteHistoryItem(i);
    m_historyLast = m_historyCurrent;
    written = QFile::rename(temp, GetHistoryPath(n));
  }
  if (!written) {
    if (!temp.isEmpty()) QFile::remove(temp);
    return fail(kStateNotWritten);
  }
  // The routines step the bar by their own count of rows, which is often
  // less than the range (one pass in a range of two): a finished command
  // shows a full bar, never one that stopped part way.
  progress.SetProgressPos(progressEnd);
  m_historyLast = m_historyCurrent = n;
  m_stateShown = print ? n : -1;
  m_stateShownPrint = print.value_or(0);
  // A saved state among the dropped redo states is gone: no state is saved.
  if (m_savedState >= n) m_savedState = kNoSavedState;
  zv::WriteProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), m_historyLast);
  dropped.Release();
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
