#include "app/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/menu_builder.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/rqv_view.h"
#include "app/tile_list_box.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "res/accelerators.h"
#include "res/command_ids.h"
#include "res/menus.h"
#include "res/toolbars.h"

namespace {

const char* const kFrameSection = "frame";
const char* const kToolBarEntry = "re_bar";
const char* const kBottomBarEntry = "dlg_bar";
const char* const kListBarEntry = "right_bar";

// The list bar is 146 dialog units wide; about 1.5 pixels a unit.
constexpr int kListBarWidth = 219;
constexpr int kPictureViewWidth = 300;
constexpr int kIdleUpdateMs = 150;

// A tool bar of the table barId that stays where the window puts it.
QToolBar* FixedToolBar(const QString& title, int barId, QWidget* parent) {
  auto* bar = new QToolBar(title, parent);
  bar->setObjectName(QStringLiteral("ToolBar%1").arg(barId));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(24, 24));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  zv::BuildToolBar(bar, barId);
  return bar;
}

// The editor's compose-mode mouse tools: command and tool number.
constexpr struct {
  int id;
  int tool;
} kToolCommands[] = {{32826, 1}, {32827, 2}, {32828, 3}, {32829, 4}, {32889, 5},
                     {32888, 6}, {32894, 7}, {32891, 8}, {32892, 9}};

constexpr int kEmptyFrameCommands[] = {32825, 32846, 32890, 32775};

bool IsInside(const QWidget* widget, const QWidget* ancestor) {
  return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

CMainFrame::CMainFrame() {
  g_pMainFrame = this;
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(QStringLiteral("Zelvora"));
  setAcceptDrops(true);

  zv::BuildMenuBar(menuBar(), res::IDR_MAINFRAME);
  CreateToolBar();

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  CreateListBar();
  CreateClient();
  columns->addWidget(m_wndListBar);
  columns->addWidget(m_wndSplitter, 1);
  CreateBottomBar();
  auto* rows = new QVBoxLayout(central);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addLayout(columns, 1);
  rows->addWidget(m_wndBottomBar);
  setCentralWidget(central);

  zv::BuildAccelerators(this, res::IDR_MAIN_ACCEL);
  DeclareCommands();

  zv::CommandRouter::SetChain([this] {
    return std::vector<zv::CommandTarget*>{ActiveView(), dynamic_cast<zv::CommandTarget*>(g_pDoc), this,
                                           CPixmondeApp::Instance()};
  });
  m_previousSink = zv::SetProgressSink(this);
  zv::SetMainWindow(this);

  m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (IsInside(now, m_pictureView)) m_activePane = m_pictureView;
    else if (IsInside(now, m_mosaicView)) m_activePane = m_mosaicView;
  });
  m_idleTimer = new QTimer(this);
  m_idleTimer->setInterval(kIdleUpdateMs);
  connect(m_idleTimer, &QTimer::timeout, this, [this] {
    UpdateToolBar();
    UpdatePictureInfo();
  });
  m_idleTimer->start();
  resize(1024, 720);
}

CMainFrame::~CMainFrame() {
  // Closing the window moves the focus while the widget bases are torn down:
  // the frame's own handler must not see that.
  disconnect(m_focusConnection);
  m_idleTimer->stop();
  if (&zv::Progress() == this) zv::SetProgressSink(m_previousSink == this ? nullptr : m_previousSink);
  zv::CommandRouter::SetChain(nullptr);
  if (zv::MainWindow() == this) zv::SetMainWindow(nullptr);
  if (g_pMainFrame == this) g_pMainFrame = nullptr;
  // The views go with the splitter; they must not reach a half-destroyed frame.
  delete m_wndSplitter;
  m_wndSplitter = nullptr;
  m_pictureView = nullptr;
  m_mosaicView = nullptr;
}

void CMainFrame::CreateToolBar() {
  m_wndToolBar = FixedToolBar(QStringLiteral("toolbar"), res::IDR_MAIN_TOOLBAR, this);
  addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

void CMainFrame::CreateCaptureToolBar() {
  m_wndCaptureBar = FixedToolBar(QStringLiteral("capture"), res::IDR_CAPTURE_TOOLBAR, this);
  // A row of its own under the main tool bar.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, m_wndCaptureBar);
  m_wndCaptureBar->setVisible(!m_wndToolBar->isHidden());
}

void CMainFrame::CreateListBar() {
  m_wndListBar = new QWidget;
  m_wndListBar->setObjectName(QStringLiteral("ListBar163"));
  m_wndListBar->setFixedWidth(kListBarWidth);
  m_listBox = new CTileListBox(m_wndListBar);
  m_listBox->setObjectName(QStringLiteral("ctl_%1").arg(res::IDC_TILE_LIST));
  m_listBox->onSelChange = [this] { OnSelChangeTileList(); };
  m_listBox->onDblClk = [this] { OnDblClkTileList(); };
  CreateHistoryList();
  m_wndListBar->installEventFilter(this);
}

void CMainFrame::CreateClient() {
  m_wndSplitter = new QSplitter(Qt::Horizontal);
  m_wndSplitter->setObjectName(QStringLiteral("Splitter"));
  m_wndSplitter->setChildrenCollapsible(false);
  m_pictureView = new CPixmondeView(m_wndSplitter);
  m_mosaicView = new CRQVView(m_wndSplitter);
  m_wndSplitter->addWidget(m_pictureView);
  m_wndSplitter->addWidget(m_mosaicView);
  m_wndSplitter->setStretchFactor(0, 0);
  m_wndSplitter->setStretchFactor(1, 1);
  m_wndSplitter->setSizes({kPictureViewWidth, 1});
  m_activePane = m_pictureView;
  m_mosaicView->SetCellHitHandler([this](int tile) {
    if (tile >= 0) {
      SelectTileListEntry(tile);
      ShowSelectedTile();
    } else {
      m_listBox->SetCurSel(-1);  // no line of the list stands for that cell
    }
    ShowCellText();
  });
}

void CMainFrame::DeclareCommands() {
  On(res::ID_FULL_SCREEN, &CMainFrame::OnFullScreen, &CMainFrame::OnUpdateFullScreen);
  On(res::ID_TOGGLE_TOOLBAR, &CMainFrame::OnToggleToolBar, &CMainFrame::OnUpdateToggleToolBar);
  On(res::ID_TOGGLE_STATUSBAR, &CMainFrame::OnToggleStatusBar, &CMainFrame::OnUpdateToggleStatusBar);
  On(res::ID_TOGGLE_LISTBAR, &CMainFrame::OnToggleListBar, &CMainFrame::OnUpdateToggleListBar);
  for (const auto& tool : kToolCommands) {
    const int value = tool.tool;
    OnRange(
        tool.id, tool.id, [this, value](int) { m_toolType = value; },
        [this, value](zv::CmdUI& ui) {
          ui.Enable(g_pDoc && g_pDoc->m_composeMode);
          ui.SetCheck(m_toolType == value);
        });
  }
  // The picture view's buffer choice (表示) stays within reach while the
  // mosaic view is the active pane: the frame hands it to the picture view.
  for (int id : {res::ID_SHOW_SOURCE, res::ID_SHOW_OVERLAY, res::ID_SHOW_MASK, res::ID_SHOW_RESULT})
    OnRange(
        id, id, [this](int command) { if (m_pictureView) m_pictureView->HandleCommand(command); },
        [this](zv::CmdUI& ui) {
          if (!m_pictureView || !m_pictureView->UpdateCommand(ui)) ui.Enable(false);
        });
  for (int id : kEmptyFrameCommands) On(id, &CMainFrame::OnNothing);
  On(res::ID_APP_EXIT, &CMainFrame::OnAppExit, &CMainFrame::OnUpdateExit);
  On(res::ID_NEXT_PANE, &CMainFrame::OnNextPane);
  On(res::ID_PREV_PANE, &CMainFrame::OnPrevPane);

  On(res::ID_HOW_TO_USE, &CMainFrame::OnHowToUse, &CMainFrame::OnUpdateHelpCommand);
  On(res::ID_MANUAL, &CMainFrame::OnManual);
  On(res::ID_ONLINE_VIDEO, &CMainFrame::OnOnlineVideo, &CMainFrame::OnUpdateHelpCommand);
  On(res::ID_FAQ, &CMainFrame::OnFaq, &CMainFrame::OnUpdateHelpCommand);
  On(res::ID_CONTACT, &CMainFrame::OnContact, &CMainFrame::OnUpdateHelpCommand);
  On(res::ID_VIDEO_PAGE, &CMainFrame::OnVideoPage, &CMainFrame::OnUpdateHelpCommand);
  On(res::ID_MAKER_SITE, &CMainFrame::OnMakerSite);
  On(res::ID_MAKER_HOME_PAGE, &CMainFrame::OnMakerHomePage);
  OnUpdate(res::ID_APP_ABOUT, &CMainFrame::OnUpdateHelpCommand);
}

zv::CommandTarget* CMainFrame::ActiveView() const {
  if (m_activePane && m_activePane == m_mosaicView) return m_mosaicView;
  return m_pictureView;
}

// ---- bars ----------------------------------------------------------------------

// Only the editor's 表示 menu hides and shows the bars: a start without it
// shows them all, whatever an editor session left in the profile, since
// nothing there could bring a hidden one back.
void CMainFrame::ApplyBarProfile() {
  const struct {
    QWidget* bar;
    const char* entry;
  } bars[] = {{m_wndToolBar, kToolBarEntry}, {m_wndBottomBar, kBottomBarEntry}, {m_wndListBar, kListBarEntry}};
  for (const auto& b : bars) {
    const QString value = zv::GetProfileString(QString::fromUtf8(kFrameSection), QString::fromUtf8(b.entry),
                                               QStringLiteral("TRUE"));
    if (value == QLatin1String("HIDE")) b.bar->hide();
  }
}

void CMainFrame::ToggleBar(QWidget* bar, const char* entry) {
  const bool show = bar->isHidden();
  bar->setVisible(show);
  // The tool bars are one bar to the user, as the bands of one rebar.
  if (bar == m_wndToolBar && m_wndCaptureBar) m_wndCaptureBar->setVisible(show);
  zv::WriteProfileString(QString::fromUtf8(kFrameSection), QString::fromUtf8(entry),
                         show ? QStringLiteral("SHOW") : QStringLiteral("HIDE"));
}

void CMainFrame::OnToggleToolBar() { ToggleBar(m_wndToolBar, kToolBarEntry); }
void CMainFrame::OnToggleStatusBar() { ToggleBar(m_wndBottomBar, kBottomBarEntry); }
void CMainFrame::OnToggleListBar() { ToggleBar(m_wndListBar, kListBarEntry); }
void CMainFrame::OnUpdateToggleToolBar(zv::CmdUI& ui) { ui.SetCheck(!m_wndToolBar->isHidden()); }
void CMainFrame::OnUpdateToggleStatusBar(zv::CmdUI& ui) { ui.SetCheck(!m_wndBottomBar->isHidden()); }
void CMainFrame::OnUpdateToggleListBar(zv::CmdUI& ui) { ui.SetCheck(!m_wndListBar->isHidden()); }

void CMainFrame::OnFullScreen() {
  m_bFullScreen = m_bFullScreen ? 0 : 1;
  if (m_bFullScreen)
    showFullScreen();
  else
    showMaximized();
}

void CMainFrame::OnUpdateFullScreen(zv::CmdUI& ui) { ui.SetCheck(m_bFullScreen != 0); }

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_wndListBar && event->type() == QEvent::Resize) ResizeListBox();
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ResizeListBox() {
  const int w = std::max(0, m_wndListBar->width() - 3), h = m_wndListBar->height();
  if (m_historyBox->isHidden()) {
    m_listBox->setGeometry(0, 0, w, h);
    return;
  }
  // The tile list on top, the history list below it, half the bar each.
  const int top = h / 2;
  m_listBox->setGeometry(0, 0, w, top);
  m_historyBox->setGeometry(0, top, w, h - top);
}

void CMainFrame::UpdateToolBar() {
  for (QToolBar* bar : {m_wndToolBar, m_wndCaptureBar})
    if (bar && !bar->isHidden()) zv::UpdateCommandActions(bar->actions());
}

// ---- panes ---------------------------------------------------------------------

void CMainFrame::ActivatePane(int index) {
  QWidget* pane = index == 0 ? static_cast<QWidget*>(m_pictureView) : static_cast<QWidget*>(m_mosaicView);
  m_activePane = pane;
  pane->setFocus(Qt::OtherFocusReason);
}

// With two panes the next and the previous pane are the same one.
void CMainFrame::OnNextPane() { ActivatePane(m_activePane == m_pictureView ? 1 : 0); }
void CMainFrame::OnPrevPane() { ActivatePane(m_activePane == m_pictureView ? 1 : 0); }

// ---- exit ----------------------------------------------------------------------

bool CMainFrame::IsOperationRunning() const {
  if (g_pDoc && (g_pDoc->m_busy || g_pDoc->m_viewingActive || g_pDoc->m_editing || g_pDoc->m_captureTestRunning))
    return true;
  return m_pictureView && m_pictureView->m_captureActive;
}

void CMainFrame::OnAppExit() { close(); }

void CMainFrame::OnUpdateExit(zv::CmdUI& ui) { ui.Enable(!IsOperationRunning()); }

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Closing destroys the document; a running build or capture loop still
  // uses it from inside its own message pump, so closing waits for its end.
  if (IsOperationRunning()) {
    event->ignore();
    return;
  }
  // Unsaved edits and an unsaved mosaic are asked about first; a signal
  // ends the program without asking.
  CPixmondeApp* app = CPixmondeApp::Instance();
  if (!(app && app->IsEndingFromOutside()) && g_pDoc && !g_pDoc->CanClose()) {
    event->ignore();
    return;
  }
  event->accept();
  emit frameClosed();
}

// ---- dropped files -------------------------------------------------------------

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  CPixmondeApp* app = CPixmondeApp::Instance();
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  for (const QUrl& url : urls)
    if (app && url.isLocalFile()) app->OpenDocumentFile(url.toLocalFile());
}
