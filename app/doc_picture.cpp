// The current picture's life: replacing it (with the question about unsaved
// edits and a fresh history), whether it has unsaved edits, and the
// questions asked before the program ends.
#include <QApplication>
#include <QFile>

#include <new>

#include "app/command_target.h"
#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/native_path.h"
#include "platform/ui_seam.h"

namespace {
const char* const kPictureUnsaved = "編集中の画像は保存されていません。保存しますか？";
const char* const kMosaicUnsaved = "フォトモザイクは保存されていません。保存しますか？";
const char* const kFinishCompositing = "合成モード中です。確定またはキャンセルで合成を終えてから実行してください。";
}  // namespace

bool CPixmondeDoc::MayReplaceCurrentPicture() {
  // The blend lives in the picture's buffers and its history: a picture put
  // in its place would leave the mode nothing to keep or to give back.
  if (!m_composeMode) return true;
  zv::MessageBox(QString::fromUtf8(kFinishCompositing));
  return false;
}

bool CPixmondeDoc::IsPictureInUse() const {
  return IsCommandRunning() || zv::CommandRouter::Running() || m_composeMode || QApplication::activeModalWidget();
}

bool CPixmondeDoc::ReplaceCurrentPicture(std::unique_ptr<CZvImage> picture, const QString& path) {
  // The running command's routine works on the picture that would go.
  if (m_editing) return false;
  if (!MayReplaceCurrentPicture()) return false;
  if (!AskToSavePicture()) return false;
  ClearHistory();
  delete m_pImage;
  m_pImage = picture.release();
  m_picturePath = zv::AbsolutePath(path);
  m_savedState = 0;
  if (g_pMainFrame) g_pMainFrame->UpdatePictureInfo();
  return true;
}

bool CPixmondeDoc::IsPictureModified() const {
  return m_pImage && m_historyCurrent >= 0 && m_historyCurrent != m_savedState;
}

bool CPixmondeDoc::AskToSavePicture() {
  if (!IsPictureModified()) return true;
  const int answer = zv::MessageBox(QString::fromUtf8(kPictureUnsaved), zv::MB_YESNOCANCEL, zv::MB_ICONQUESTION);
  if (answer == zv::IDYES) return SavePictureAs();
  return answer == zv::IDNO;
}

bool CPixmondeDoc::AskToSaveMosaic() {
  if (!m_mosaicUnsaved || !m_pBackground || !m_hasSnapshot1) return true;
  const int answer = zv::MessageBox(QString::fromUtf8(kMosaicUnsaved), zv::MB_YESNOCANCEL, zv::MB_ICONQUESTION);
  if (answer != zv::IDYES) return answer == zv::IDNO;
  // The mosaic is saved from the mosaic side; the background comes back when
  // the program does not end after all.
  const bool backgroundShown = m_showingBackground != 0;
  if (backgroundShown) {
    try {
      OnForward();
    } catch (const std::bad_alloc&) {
      // Nothing saved, nothing ends: the background shown stays.
      zv::MessageBox(QString::fromUtf8(zv::kOutOfMemoryText), zv::MB_OK, zv::MB_ICONERROR);
      return false;
    }
    // A mosaic that cannot be read back (said so) is not saved either.
    if (m_showingBackground != 0) return false;
  }
  const bool saved = SaveMosaic();
  if (!saved && backgroundShown) OnBack();
  return saved;
}

bool CPixmondeDoc::CanClose() { return AskToSavePicture() && AskToSaveMosaic(); }

void CPixmondeDoc::ClearHistory() {
  for (int i = 0; i <= m_historyLast; ++i) CZvImage::RemoveFile(QFile::encodeName(GetHistoryPath(i)).constData());
  if (g_pMainFrame)
    for (int i = g_pMainFrame->GetHistoryCount() - 1; i >= 0; --i) g_pMainFrame->DeleteHistoryItem(i);
  m_historyLast = m_historyCurrent = -1;
  m_stateShown = -1;
}
