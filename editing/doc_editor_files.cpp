// The editor's file commands: a picture file as the current picture, BMP
// files into the mask or the overlay, the picture and the mask saved under
// a new name. None of them keeps a history state.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/custom_file_dialog.h"
#include "app/globals.h"
#include "app/load_failure_text.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "dialogs/tone/size_edits.h"
#include "editing/mask_open_dlg.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/native_path.h"
#include "platform/profile.h"
#include "platform/files/regular_file.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"

namespace {

const char* const kPictureNotOpened = "画像ファイルを開くことができませんでした。";
const char* const kNoPicture = "背景画像が存在しません。\nまず背景画像を読み込んでください。";
const char* const kFileNotOpened = "ファイルを開くことができませんでした。";
const char* const kNotSaved = "ファイルを保存できませんでした。";
const char* const kUnknownFormat = "保存形式が分かりません。ファイル名の拡張子を bmp、jpg、png、tif のいずれかにしてください。";

// "ファイルを保存できませんでした。" and why: the format, or the file that was not written.
QString SaveFailure(const QString& path, bool knownFormat) {
  const QString why = knownFormat ? QString::fromUtf8("”") + zv::DisplayPath(path) + QString::fromUtf8("”")
                                  : QString::fromUtf8(kUnknownFormat);
  return QString::fromUtf8(kNotSaved) + QLatin1Char('\n') + why;
}

// The file types of 画像を開く: what the codec layer reads.
const char* const kPictureTypes =
    "画像ファイル(*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff)|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff|"
    "JPEGファイル(*.jpg;*.jpeg)|*.jpg;*.jpeg|PNGファイル(*.png)|*.png|BMPファイル(*.bmp)|*.bmp|"
    "TIFFファイル(*.tif;*.tiff)|*.tif;*.tiff||";
// The file types of 別名で保存: every format the save writes.
const char* const kSaveTypes =
    "bmpファイル|*.bmp|Jpegファイル(*.jpg)|*.jpg|PNGファイル(*.png)|*.png|TIFFファイル(*.tif)|*.tif||";
// The file types of the mask and overlay commands: what the BMP reader reads.
const char* const kBmpTypes = "bmpファイル(*.bmp)|*.bmp||";
const char* const kUntitled = "名称未設定";

// The folder the picture file dialogs used last (profile), if it still exists.
const char* const kFolderSection = "editor";
const char* const kFolderEntry = "last_folder";

QString LastFolder() {
  const QString folder = zv::GetProfileString(QString::fromUtf8(kFolderSection), QString::fromUtf8(kFolderEntry));
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void KeepFolderOf(const QString& path) {
  zv::WriteProfileString(QString::fromUtf8(kFolderSection), QString::fromUtf8(kFolderEntry),
                         QFileInfo(path).absolutePath());
}

// A folder to start a picture file dialog in: never the program's own.
QString StartFolder(const QString& preferred) {
  if (!preferred.isEmpty() && QFileInfo(preferred).isDir()) return preferred;
  const QString last = LastFolder();
  return last.isEmpty() ? QDir::homePath() : last;
}

QString Filter(const char* pipeForm) {
  return CCustomFileDialog::ConvertFilter(QString::fromUtf8(pipeForm)).join(QStringLiteral(";;"));
}

QString AskOpen(const char* pipeForm) {
  zv::FileDialogRequest request;
  request.filter = Filter(pipeForm);
  return zv::ChooseFile(request, zv::MainWindow());
}

QString AskSave(const char* pipeForm) {
  zv::FileDialogRequest request;
  request.save = true;
  request.initialPath = QString::fromUtf8(kUntitled);
  request.filter = Filter(pipeForm);
  request.defaultSuffix = QStringLiteral("bmp");
  return zv::ChooseFile(request, zv::MainWindow());
}

QByteArray Native(const QString& path) { return zv::EncodePath(path); }

// What the first bytes of a file say, read through the regular-file opener:
// a FIFO or a device is no picture file and must not hold the program.
struct FileStart {
  bool opened = false;     // a regular file that could be read
  bool bmp = false;        // it starts with "BM"
  bool tooLarge = false;   // a BMP whose picture no buffer may hold
};

FileStart ReadFileStart(const QString& path) {
  FileStart start;
  QFile file;
  if (!zv::OpenRegularFile(file, path)) return start;
  start.opened = true;
  const QByteArray h = file.read(26);
  start.bmp = h.startsWith("BM");
  const auto at = [&h](int i) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | std::uint8_t(h[i + k]);
    return std::int32_t(v);
  };
  // Sizes in an information header of 40 bytes or more (an OS/2 header
  // holds them in 16 bits).
  if (start.bmp && h.size() == 26 && at(14) >= 40) {
    const long long width = at(18), height = std::llabs(static_cast<long long>(at(22)));
    start.tooLarge = width >= 1 && height >= 1 && !CZvImage::SizeAllowed(width, height);
  }
  return start;
}

void ShowBuffer(int mode) {
  if (g_pView) g_pView->SetDisplayMode(mode);
}

void ShowWhole() {
  if (g_pView) g_pView->OnShowResult();
}

}  // namespace

void CPixmondeDoc::DeclareEditorFileCommands() {
  On(32771, &CPixmondeDoc::OnOpenPicture);
  // A mask or an overlay file serves the layered picture of compose mode:
  // outside it the picture has neither, and no display shows them.
  On(32780, &CPixmondeDoc::OnOpenMaskFile, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32782, &CPixmondeDoc::OnOpenOverlayFile, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32900, &CPixmondeDoc::OnSaveAs, &CPixmondeDoc::OnUpdateSaveAs);
  On(32901, &CPixmondeDoc::OnOpenMaskCombined, &CPixmondeDoc::OnUpdateCompositeTools);
  On(32781, &CPixmondeDoc::OnSaveMask, &CPixmondeDoc::OnUpdateCompositeTools);
}

int CPixmondeDoc::SaveFormatForPath(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return 0;
  if (ext == QLatin1String("bmp")) return 1;
  if (ext == QLatin1String("png")) return 2;
  if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return 3;
  return -1;
}

void CPixmondeDoc::OnOpenPicture() {
  if (!MayReplaceCurrentPicture()) return;
  zv::FileDialogRequest request;
  request.filter = Filter(kPictureTypes);
  // The folder used last, else the current picture's.
  const QString last = LastFolder();
  const QString pictureFolder = m_picturePath.isEmpty() ? QString() : QFileInfo(m_picturePath).absolutePath();
  request.initialPath = StartFolder(last.isEmpty() ? pictureFolder : last);
  const QString path = zv::ChooseFile(request, zv::MainWindow());
  if (path.isEmpty()) return;
  KeepFolderOf(path);
  OpenPictureFile(path);
}

bool CPixmondeDoc::OpenPictureFile(const QString& path) {
  // The file is read into a picture of its own first: one that cannot be
  // read leaves the current picture as it was. 24-bit BMP files go through
  // the program's reader, everything else (other BMP depths, JPEG, PNG,
  // TIFF) through the codec layer; either way the opened picture is the
  // result itself, with nothing blended over it.
  const FileStart start = ReadFileStart(path);
  if (!start.opened || start.tooLarge) {
    zv::MessageBox(QString::fromUtf8(start.tooLarge ? zv::kPictureTooLarge : kPictureNotOpened));
    return false;
  }
  // Memory that cannot be had ends the open here, with the current picture
  // as it was: the start-up opens its files outside any command.
  try {
    auto picture = std::make_unique<CZvImage>();
    if (start.bmp && picture->LoadBmp(Native(path).constData())) {
      picture->CopySourceToResult();
      picture->FreeSource();
      picture->FreeOverlay();
      picture->FreeMask();
      picture->maskChanged = picture->overChanged = 0;
    } else if (!picture->LoadFile(Native(path).constData())) {
      zv::ShowLoadFailure(QString::fromUtf8(kPictureNotOpened));
      return false;
    }
    if (!picture->resultPixels) {
      zv::MessageBox(QString::fromUtf8(kPictureNotOpened));
      return false;
    }
    if (!ReplaceCurrentPicture(std::move(picture), path)) return false;
  } catch (const std::bad_alloc&) {
    zv::MessageBox(QString::fromUtf8(zv::kOutOfMemoryText), zv::MB_OK, zv::MB_ICONERROR);
    return false;
  }
  if (g_pView) {
    g_pView->m_displayMode = 4;
    g_pView->RefreshPicture();
  }
  return true;
}

void CPixmondeDoc::OnOpenMaskFile() {
  if (!m_pImage || m_pImage->IsSourceEmpty()) {
    zv::MessageBox(QString::fromUtf8(kNoPicture));
    return;
  }
  const QString path = AskOpen(kBmpTypes);
  if (path.isEmpty()) return;
  // A file that cannot be opened at all is said so here; the reader says why
  // it refuses one it could open.
  if (!ReadFileStart(path).opened) {
    zv::MessageBox(QString::fromUtf8(kPictureNotOpened));
    return;
  }
  m_pImage->LoadMaskBmp(Native(path).constData());
  ShowBuffer(3);
}

void CPixmondeDoc::OnOpenOverlayFile() {
  if (!m_pImage || m_pImage->IsSourceEmpty()) {
    zv::MessageBox(QString::fromUtf8(kNoPicture));
    return;
  }
  const QString path = AskOpen(kBmpTypes);
  if (path.isEmpty()) return;
  // The reader says why it refuses a file.
  if (!m_pImage->LoadOverlayBmp(Native(path).constData())) return;
  ShowBuffer(2);
}

void CPixmondeDoc::OnUpdateSaveAs(zv::CmdUI& ui) { ui.Enable(m_pImage != nullptr && m_composeMode == 0); }

void CPixmondeDoc::OnSaveAs() { SavePictureAs(); }

bool CPixmondeDoc::SavePictureAs() {
  if (!m_pImage) return false;
  // The dialog starts at the picture's own file (its folder and name), or
  // in the folder used last with the name 名称未設定. A name that is not
  // UTF-8 is offered as it shows (a dialog cannot hold its bytes).
  const QFileInfo file(m_picturePath);
  zv::FileDialogRequest request;
  request.save = true;
  request.filter = Filter(kSaveTypes);
  request.initialPath = StartFolder(m_picturePath.isEmpty() ? QString() : file.absolutePath()) + QLatin1Char('/') +
                        (m_picturePath.isEmpty() ? QString::fromUtf8(kUntitled) : zv::DisplayPath(file.fileName()));
  for (const QString& type : request.filter.split(QStringLiteral(";;")))
    if (!m_picturePath.isEmpty() && zv::FilterSuffix(type).compare(file.suffix(), Qt::CaseInsensitive) == 0)
      request.selectedFilter = type;
  request.suffixFromFilter = true;
  QString chosenType;
  QString path = zv::ChooseFile(request, zv::MainWindow(), &chosenType);
  if (path.isEmpty()) return false;
  // A name typed without an extension takes the chosen file type's; a
  // typed extension wins.
  if (QFileInfo(path).suffix().isEmpty() && !zv::FilterSuffix(chosenType).isEmpty())
    path += QLatin1Char('.') + zv::FilterSuffix(chosenType);
  KeepFolderOf(path);
  zv::WaitCursorScope cursor;
  const int format = SaveFormatForPath(path);
  bool saved = false;
  {
    zv::MainWindowDisabledScope disabled;
    // A picture made from a source alone saves that source.
    if (!m_pImage->resultPixels && m_pImage->sourcePixels) m_pImage->CopySourceToResult();
    if (format >= 0) saved = m_pImage->SaveImageFile(Native(path).constData(), format);
  }
  if (!saved) zv::MessageBox(SaveFailure(path, format >= 0), zv::MB_OK, zv::MB_ICONWARNING);
  ShowWhole();
  if (!saved) return false;
  m_savedState = std::max(m_historyCurrent, 0);
  m_picturePath = QFileInfo(path).absoluteFilePath();
  if (g_pMainFrame) g_pMainFrame->UpdatePictureInfo();
  return true;
}

void CPixmondeDoc::OnOpenMaskCombined() {
  if (!m_pImage) return;
  QString path;
  {
    CCustomFileDialog files(true, QString(), QString(), 0, QString::fromUtf8(kBmpTypes), zv::MainWindow());
    if (files.DoModal() != zv::IDOK) return;
    path = files.GetPathName();
  }
  if (path.isEmpty()) return;
  CMaskOpenDlg how;
  if (how.DoModal() != zv::IDOK) return;
  zv::WaitCursorScope cursor;
  bool loaded = false;
  {
    zv::MainWindowDisabledScope disabled;
    const QByteArray native = Native(path);
    if (how.m_combine == 1 || how.m_combine == 2) {
      // Merging needs a mask to merge into.
      loaded = !m_pImage->IsMaskEmpty() && m_pImage->OpenMask(native.constData(), how.m_combine == 2);
    } else {
      loaded = m_pImage->LoadMaskBmp(native.constData());
    }
  }
  if (!loaded) {
    zv::MessageBox(QString::fromUtf8(kFileNotOpened));
    return;
  }
  if (!m_pImage->IsOverlayEmpty() && !m_pImage->IsSourceEmpty() && !m_pImage->IsMaskEmpty()) m_pImage->Compose();
  ShowWhole();
}

void CPixmondeDoc::OnSaveMask() {
  if (!m_pImage) return;
  const QString path = AskSave("bmpファイル|*.bmp||");
  if (path.isEmpty()) return;
  zv::WaitCursorScope cursor;
  bool saved = false;
  {
    zv::MainWindowDisabledScope disabled;
    saved = m_pImage->SaveMaskFile(Native(path).constData(), 1);
  }
  if (!saved) zv::MessageBox(SaveFailure(path, true), zv::MB_OK, zv::MB_ICONWARNING);
  ShowWhole();
}
