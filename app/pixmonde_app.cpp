#include "app/pixmonde_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTimer>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/about_dlg.h"
#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/rqv_view.h"
#include "app/single_instance.h"
#include "app/toolbar_icons.h"
#include "platform/end_request.h"
#include "platform/main_window_input.h"
#include "platform/native_path.h"
#include "platform/profile.h"
#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"
#include "platform/work_folder.h"
#include "platform/ui_seam.h"
#include "res/command_ids.h"

namespace {

CPixmondeApp* g_app = nullptr;

const char* const kRecentSection = "Recent File List";
constexpr int kRecentFileCount = 4;
const char* const kDocFilter = "Pixmon ﾌｧｲﾙ (*.pmd)";
const char* const kDocExtension = ".pmd";
// How often waiting requests of later starts look for the program idle.
constexpr int kStartRequestPollMs = 200;

// Whether path names an empty regular file: a document file as this program
// writes it, which saving the document may replace.
bool IsEmptyDocumentFile(const QString& path) {
  struct stat st {};
  return ::stat(zv::EncodePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

CPixmondeApp::CPixmondeApp() : m_helpDir(QCoreApplication::applicationDirPath()) {
  if (!g_app) g_app = this;
}

CPixmondeApp::~CPixmondeApp() {
  // The frame and its views go before the document they show.
  m_frame.reset();
  m_doc.reset();
  if (g_app == this) g_app = nullptr;
}

CPixmondeApp* CPixmondeApp::Instance() { return g_app; }

bool CPixmondeApp::InitInstance(const QStringList& arguments, const QString& instanceName) {
  // A write past the file-size limit then fails with EFBIG and is reported
  // like a full disk, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // --editor: the image editor's menus and history list join the window.
  QStringList files = arguments.mid(1);
  const bool editor = files.removeAll(QStringLiteral("--editor")) > 0;
  m_instance = std::make_unique<zv::SingleInstance>(
      instanceName.isEmpty() ? zv::SingleInstance::DefaultName() : instanceName);
  // A running program gets the files named here, as paths from this start's
  // current folder; an empty argument stays an empty name, told there as a
  // file that cannot be opened, as it is here.
  zv::StartRequest request{editor, {}};
  for (const QString& path : files) request.files.push_back(zv::AbsolutePath(path));
  if (!m_instance->Claim(request)) {
    if (!m_instance->Delivered())
      std::fputs("Zelvora: 起動中の Zelvora に要求を渡せませんでした。\n", stderr);
    return false;
  }
  m_instance->onActivate = [this](const zv::StartRequest& later) { TakeStartRequest(later); };
  m_startRequestTimer = std::make_unique<QTimer>();
  m_startRequestTimer->setInterval(kStartRequestPollMs);
  QObject::connect(m_startRequestTimer.get(), &QTimer::timeout, [this] { RunStartRequests(); });
  // Work folders of runs that were killed or crashed.
  zv::WorkFolder::RemoveStale(QStringLiteral("ZelvoraApp"));
  // A profile that cannot be used is told over the main window.
  std::optional<zv::ProfileNoticeHold> profileNotices(std::in_place);

  m_strStartDir = QDir::currentPath();
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const QString path = zv::GetProfileString(QString::fromUtf8(kRecentSection), QStringLiteral("File%1").arg(i));
    // A list that an earlier version left with a name twice shows it once.
    if (!path.isEmpty() && !m_recentFiles.contains(path)) m_recentFiles.append(path);
  }

  On(res::ID_APP_ABOUT, &CPixmondeApp::OnAppAbout);
  On(res::ID_FILE_NEW, &CPixmondeApp::OnFileNew);
  On(res::ID_FILE_OPEN, &CPixmondeApp::OnFileOpen);
  On(res::ID_FILE_SAVE, &CPixmondeApp::OnFileSave);
  On(res::ID_FILE_PRINT_SETUP, &CPixmondeApp::OnFilePrintSetup);

  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
  QApplication::setWindowIcon(zv::ToolBarIcon(res::ID_CREATE_HIGH_QUALITY));

  m_doc = std::make_unique<CPixmondeDoc>();
  m_frame = std::make_unique<CMainFrame>();
  if (editor) m_frame->AttachEditingMenu();
  InitialUpdateViews();
  UpdateTitle();
  // Without a window manager (a bare X server) nothing maximises the frame:
  // start it over the whole available screen so it looks the same there.
  if (QScreen* screen = QGuiApplication::primaryScreen()) m_frame->setGeometry(screen->availableGeometry());
  m_frame->showMaximized();
  profileNotices.reset();
  if (m_doc->m_workFolder.isEmpty())
    zv::MessageBox(QStringLiteral("作業フォルダを作成できませんでした。\n"
                                  "フォトモザイクの作成など、一時ファイルを使う処理はできません。"),
                   zv::MB_OK, zv::MB_ICONWARNING);

  OpenNamedFiles(files, editor);
  return true;
}

void CPixmondeApp::OpenNamedFiles(const QStringList& files, bool editor) {
  // Each argument is opened once; one that cannot be opened is reported and
  // the program runs on. With --editor the first picture file named becomes
  // the picture to edit (the editor holds one picture); further ones are
  // passed over.
  bool pictureNamed = false;
  for (const QString& path : files) {
    if (editor && IsPictureFileName(path)) {
      if (!pictureNamed) m_doc->OpenPictureFile(path);
      pictureNamed = true;
      continue;
    }
    OpenDocumentFile(path);
  }
}

int CPixmondeApp::ExitInstance() {
  // The whole list, in one write: entries this copy does not hold go, so the
  // list is this copy's alone and never holds a name twice. A copy that
  // holds none (it read none and opened none) has nothing to write.
  if (!m_recentFiles.isEmpty()) {
    std::vector<std::pair<QString, QString>> recent;
    for (int i = 0; i < kRecentFileCount && i < m_recentFiles.size(); ++i)
      recent.emplace_back(QStringLiteral("File%1").arg(i + 1), m_recentFiles[i]);
    zv::WriteProfileSection(QString::fromUtf8(kRecentSection), recent);
  }
  m_startRequests.clear();
  m_startRequestTimer.reset();
  m_frame.reset();
  m_doc.reset();
  m_instance.reset();
  return 0;
}

bool CPixmondeApp::IsPictureFileName(const QString& path) {
  static const QStringList kSuffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff")};
  return kSuffixes.contains(QFileInfo(path).suffix().toLower());
}

void CPixmondeApp::EndFromOutside() {
  m_endingFromOutside = true;
  if (m_doc) {
    m_doc->RequestBuildAbort();
    m_doc->m_viewingActive = 0;
    m_doc->m_captureStop = 1;
  }
  // Open dialogs and questions close as cancelled, none opens any more, a
  // capture run stops, and the event loop ends (or is not entered).
  zv::RequestEnd();
}

void CPixmondeApp::InitialUpdateViews() {
  if (!m_frame) return;
  if (m_frame->PictureView()) m_frame->PictureView()->OnInitialUpdate();
  if (m_frame->MosaicView()) m_frame->MosaicView()->OnInitialUpdate();
}

void CPixmondeApp::UpdateTitle() {
  if (!m_frame) return;
  // The editor's window names the picture being edited instead.
  if (m_frame->IsEditingMenuAttached()) {
    m_frame->UpdatePictureInfo();
    return;
  }
  const QString title = QStringLiteral("Zelvora");
  const QString name = zv::DisplayPath(QFileInfo(m_docPath).fileName());
  m_frame->setWindowTitle(m_docPath.isEmpty() ? title : name + QStringLiteral(" - ") + title);
}

void CPixmondeApp::AddRecentFile(const QString& path) {
  // The profile holds text: a name that is not UTF-8 is not kept.
  const QString full = zv::AbsolutePath(path);
  if (zv::DisplayPath(full) != full) return;
  m_recentFiles.removeAll(full);
  m_recentFiles.prepend(full);
  while (m_recentFiles.size() > kRecentFileCount) m_recentFiles.removeLast();
}

void CPixmondeApp::BringToFront() {
  if (!m_frame) return;
  if (m_frame->isMinimized()) m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMinimized);
  m_frame->show();
  m_frame->raise();
  m_frame->activateWindow();
}

bool CPixmondeApp::OpenDocumentFile(const QString& path) {
  QFile file;
  if (!zv::OpenRegularFile(file, path)) {
    zv::MessageBox(QStringLiteral("%1\nを開くことができませんでした。").arg(zv::DisplayPath(path)), zv::MB_OK,
                   zv::MB_ICONWARNING);
    return false;
  }
  // The document file holds nothing that is read.
  file.close();
  m_docPath = zv::AbsolutePath(path);
  AddRecentFile(path);
  UpdateTitle();
  InitialUpdateViews();
  return true;
}

void CPixmondeApp::OnAppAbout() {
  CAboutDlg dialog(zv::MainWindow());
  zv::ExecDialog(dialog);
}

void CPixmondeApp::OnFileNew() {
  if (m_doc) m_doc->OnNewDocument();
  m_docPath.clear();
  UpdateTitle();
  InitialUpdateViews();
}

void CPixmondeApp::OnFileOpen() {
  zv::FileDialogRequest request;
  request.title = QStringLiteral("開く");
  request.filter = QString::fromUtf8(kDocFilter) + QStringLiteral(";;すべてのファイル (*)");
  const QString path = zv::ChooseFile(request, zv::MainWindow());
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void CPixmondeApp::OnFileSave() {
  // The document stores nothing: its file is empty. A document opened from a
  // file that holds something (a photo, a text) is saved under a name the
  // user chooses, as an untitled one is: the empty document never takes the
  // place of a user's file unasked.
  QString path = m_docPath;
  if (path.isEmpty() || !IsEmptyDocumentFile(path)) {
    zv::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("名前を付けて保存");
    const QFileInfo named(zv::DisplayPath(m_docPath));
    request.initialPath = m_docPath.isEmpty()
                              ? QStringLiteral("無題") + QString::fromUtf8(kDocExtension)
                              : named.dir().filePath(named.completeBaseName() + QString::fromUtf8(kDocExtension));
    request.filter = QString::fromUtf8(kDocFilter);
    request.defaultSuffix = QString::fromUtf8(kDocExtension).mid(1);
    path = zv::ChooseFile(request, zv::MainWindow());
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QString::fromUtf8(kDocExtension);
  }
  // Written as every file of the program is: a regular file the user may
  // write, replaced whole. The name may be one opened from the command line,
  // bytes that are not UTF-8 included.
  if (!zv::WriteWholeFile(path, QByteArray())) {
    zv::MessageBox(QStringLiteral("%1\nを保存できませんでした。").arg(zv::DisplayPath(path)), zv::MB_OK,
                   zv::MB_ICONWARNING);
    return;
  }
  m_docPath = zv::AbsolutePath(path);
  AddRecentFile(path);
  UpdateTitle();
}

void CPixmondeApp::OnFilePrintSetup() {}
