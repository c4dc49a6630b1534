// 保存: the mosaic as a JPEG picture and, for the modes whose layout can be
// reused, the .mix side file of the last finished build.
#include <QFile>
#include <QFileInfo>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/rqv_view.h"
#include "image/zv_image.h"
#include "mosaic/mix_file.h"
#include "platform/main_window_input.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"
#include "res/strings.h"

namespace {

// Shown when MixPathFor gives the picture's own path, as for a picture named x.mix. The file
// dialog then opens again.
const char* const kSameAsSideFile =
    "MIXファイルと同じ名前になるため、この名前ではフォトモザイク画像ファイルを保存できません。別の名前を指定してください。";
const char* const kMixFailed = "MIXファイルを保存できませんでした。フォトモザイク画像ファイルのみが保存されました。";
const char* const kBothSaved = "フォトモザイク画像ファイルとMIXファイルが保存されました。";
// Used only for selection mode 0 with a shape grid of 1.
const char* const kGridOne =
    "形状認識が１の場合はミックスタイプフォトモザイクには対応していませんので、MIXファイルは保存されませんでした。"
    "フォトモザイク画像ファイルのみが保存されました。";
// Used only for selection mode 2. That check comes before the grid check, so mode 2 never reaches
// it.
const char* const kDotType =
    "ドット絵タイプの場合はミックスタイプフォトモザイクには対応していませんので、MIXファイルは保存されませんでした。"
    "フォトモザイク画像ファイルのみが保存されました。";

// Does nothing while no mosaic view exists. Both the failed and the successful JPEG write repaint
// through it.
void InvalidateMosaicView() {
  if (g_pRQVView) g_pRQVView->InvalidateAll();
}

}  // namespace

// Swaps the last suffix for .mix: "a/b.jpg" gives "a/b.mix", "a/b.tar.jpg" gives "a/b.tar.mix",
// and a path without a suffix just gets ".mix". "x.mix" maps to itself, which is why the save loop
// compares the two.
QString CPixmondeDoc::MixPathFor(const QString& picturePath) {
  const QString suffix = QFileInfo(picturePath).suffix();
  const QString stem = suffix.isEmpty() ? picturePath : picturePath.left(picturePath.size() - suffix.size() - 1);
  return stem + QStringLiteral(".mix");
}

void CPixmondeDoc::OnSaveMosaic() { SaveMosaic(); }

// Returns false when busy, without a background, on a cancelled dialog or on a failed JPEG write.
// Once the picture is written it returns true whether or not the side file follows.
bool CPixmondeDoc::SaveMosaic() {
  if (m_busy || !m_pBackground) return false;
  zv::FileDialogRequest request;
  request.save = true;
  request.initialPath = QStringLiteral("名称未設定.jpg");
  request.filter = QStringLiteral("Jpegファイル (*.jpg)");
  request.defaultSuffix = QStringLiteral("jpg");  // so the overwrite question names the file written
  QString path;
  for (;;) {
    path = zv::ChooseFile(request);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".jpg");
    // The side file would replace the picture just written (x.mix).
    if (QFileInfo(MixPathFor(path)).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) break;
    zv::MessageBox(QString::fromUtf8(kSameAsSideFile));
  }

  // The wait cursor covers the side file too, but the main window is disabled only while the JPEG
  // is written.
  zv::WaitCursorScope wait;
  {
    zv::MainWindowDisabledScope disabled;
    const bool saved = m_pBackground->SaveJpeg(QFile::encodeName(path).constData());
    if (!saved) {
      zv::MessageBox(res::LoadString(res::IDS_SAVE_FAILED));
      InvalidateMosaicView();
      return false;
    }
    InvalidateMosaicView();
  }
  // The picture is kept; the side file is a matter of its own.
  m_mosaicUnsaved = 0;

  if (m_selectionMode == 2) {
    zv::MessageBox(QString::fromUtf8(kDotType));
    return true;
  }
  if (m_selectionMode == 0 && m_shapeGrid == 1) {
    zv::MessageBox(QString::fromUtf8(kGridOne));
    return true;
  }
  // The layout takes the m_last* geometry of the last finished build, not the current settings,
  // together with that build's cell order.
  zv::MixLayout layout;
  layout.mosaicWidth = m_lastMosaicWidth;
  layout.mosaicHeight = m_lastMosaicHeight;
  layout.tileWidth = m_lastTileWidth;
  layout.tileHeight = m_lastTileHeight;
  layout.columns = m_lastColumns;
  layout.rows = m_lastRows;
  layout.cellCols = m_mixCols;
  layout.cellRows = m_mixRows;
  // A failed side file leaves the picture and the cleared unsaved flag in place.
  if (!zv::WriteMixFile(MixPathFor(path), layout)) {
    zv::MessageBox(QString::fromUtf8(kMixFailed), zv::MB_OK, zv::MB_ICONERROR);
    return true;
  }
  zv::MessageBox(QString::fromUtf8(kBothSaved));
  return true;
}

// Saving is offered only while the mosaic, not the background, is shown and no build or capture is
// under way.
void CPixmondeDoc::OnUpdateSaveMosaic(zv::CmdUI& ui) {
  ui.Enable(m_pBackground != nullptr && m_showingBackground == 0 && !m_busy && !m_buildActive && !IsCaptureRunning() &&
            !IsCaptureRangeShown());
}
