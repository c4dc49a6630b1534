// CMainFrame: the single main window. Tool bar at the top, the bottom bar with
// the progress bar and two text fields, the list bar at the left edge with
// the tile list box, and a splitter with the picture view (left) and the
// mosaic view (right). It routes commands (active view, document, frame,
// application), keeps the bars' visibility in the profile section "frame"
// (used with the editor's menus, which hide and show them),
// switches full screen, and is the progress sink of every long routine.
#pragma once

#include <QMainWindow>
#include <QString>

#include "app/command_target.h"
#include "platform/progress.h"
#include "platform/win_types.h"

class CPixmondeView;
class CRQVView;
class CTileListBox;
class QLabel;
class QProgressBar;
class QSplitter;
class QTimer;
class QToolBar;
namespace zv {
class ElidedLabel;
}

class CMainFrame : public QMainWindow, public zv::CommandTarget, public zv::ProgressSink {
  Q_OBJECT

 public:
  // Creates the window with its bars, the splitter and both views, installs
  // the command routing and the progress sink, and sets g_pMainFrame.
  CMainFrame();
  ~CMainFrame() override;

  // ---- members ---------------------------------------------------------------
  QSplitter* m_wndSplitter = nullptr;
  BYTE m_bFullScreen = 0;
  int m_toolType = 0;  // the editor's compose-mode mouse tool 1..9, 0 none
  QToolBar* m_wndToolBar = nullptr;
  // The capture tool bar, under the main one once the editing menu is
  // attached; it is shown and hidden with the main tool bar.
  QToolBar* m_wndCaptureBar = nullptr;
  QWidget* m_wndBottomBar = nullptr;
  QWidget* m_wndListBar = nullptr;

  CPixmondeView* PictureView() const { return m_pictureView; }
  CRQVView* MosaicView() const { return m_mosaicView; }
  CTileListBox* TileListBox() const { return m_listBox; }
  // The view commands go to first: the pane the user worked in last.
  zv::CommandTarget* ActiveView() const;

  // ---- progress and status helpers (main_frame_progress.cpp) -----------------
  void ShowProgressBar() override;
  bool IsProgressBarVisible() const override;
  int SetProgressRange(int lower, int upper) override;
  void SetProgressPos(int pos) override;
  int GetProgressPos() const override;
  void SetStatusText(const QString& text) override;
  QString StatusText() const;
  // The cell text field (1063) of the bottom bar.
  void SetCellText(const QString& text);
  QString CellText() const;
  // Writes the mosaic view's last hit as "ccc_rrr" into the cell text.
  void ShowCellText();

  // ---- tile list box (main_frame_tiles.cpp) ----------------------------------
  // "○   000012   a.jpg": mark from enabled, use count, file name of tile t.
  QString FormatTileListEntry(int t, bool enabled) const;
  void AddTileListEntry(int t);
  void RefreshTileListEntry(int t);
  // Selects tile t's line; now: shown at once, outside the list's pacing
  // (a line put back in answer to the user).
  void SelectTileListEntry(int t, bool now = false);
  void ShowSelectedTile();
  void ClearTileList();
  int GetListCount() const;
  // Plain helpers of the tile list box (the capture's test loop lists its
  // frames there too).
  int InsertListItem(const QString& text, int index);
  int SetListSel(int index);
  void DeleteListItem(int index);
  QString GetListText(int index) const;
  bool IsListItemSelected(int index) const;
  // ---- the editor's history list (main_frame_history.cpp) -------------------
  // A list of its own below the tile list, shown once the editing menu is
  // attached: row n is history state n. The user's clicks never move the
  // selection away from the state shown.
  int InsertHistoryItem(const QString& text, int index);
  int SetHistorySel(int index);
  void DeleteHistoryItem(int index);
  QString GetHistoryText(int index) const;
  bool IsHistoryItemSelected(int index) const;
  int GetHistoryCount() const;
  CTileListBox* HistoryListBox() const { return m_historyBox; }
  // Adds the image editor's menus to the menu bar (its file items at the top
  // of ファイル, its photo-mosaic items at the end of フォトモザイク), the
  // capture tool bar under the main one, and shows the history list and the
  // picture text. The bars then show as the profile keeps them (its 表示
  // menu hides them); without the editing menu they all show.
  void AttachEditingMenu();
  // With the editing menu: the title and the bottom bar name the current
  // picture (its file name, or 名称未設定) and give its size in pixels. Run
  // at idle and wherever the picture is replaced or saved.
  void UpdatePictureInfo();
  QString PictureInfoText() const;
  bool IsEditingMenuAttached() const { return m_editingMenu; }
  // List-box notifications: the user changed the selection / double-clicked.
  void OnSelChangeTileList();
  void OnDblClkTileList();
  // Fits the list box to the list bar.
  void ResizeListBox();

  // ---- frame commands (main_frame.cpp) ---------------------------------------
  void OnFullScreen();
  void OnUpdateFullScreen(zv::CmdUI& ui);
  void OnToggleToolBar();
  void OnToggleStatusBar();
  void OnToggleListBar();
  void OnUpdateToggleToolBar(zv::CmdUI& ui);
  void OnUpdateToggleStatusBar(zv::CmdUI& ui);
  void OnUpdateToggleListBar(zv::CmdUI& ui);
  void OnAppExit();
  void OnUpdateExit(zv::CmdUI& ui);
  void OnNextPane();
  void OnPrevPane();
  void OnNothing() {}
  // A build, a viewing pass, a capture run or the capture test loop is going
  // on: closing is refused.
  bool IsOperationRunning() const;

  // ---- help and web pages (main_frame_help.cpp) ------------------------------
  void OnHowToUse();
  void OnManual();
  void OnOnlineVideo();
  void OnFaq();
  void OnContact();
  void OnVideoPage();
  void OnMakerSite();
  void OnMakerHomePage();
  void OnUpdateHelpCommand(zv::CmdUI& ui);

  // Runs the update handlers of the tool bars' buttons (done at idle).
  void UpdateToolBar();

 signals:
  // The window was closed for good: the program ends.
  void frameClosed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  void CreateToolBar();
  void CreateCaptureToolBar();
  void CreateBottomBar();
  void CreateListBar();
  void CreateHistoryList();
  void CreateClient();
  void DeclareCommands();
  void ApplyBarProfile();
  void ToggleBar(QWidget* bar, const char* entry);
  void ActivatePane(int index);
  void RunHelpLink(int id);

  CPixmondeView* m_pictureView = nullptr;
  CRQVView* m_mosaicView = nullptr;
  QWidget* m_activePane = nullptr;
  CTileListBox* m_listBox = nullptr;
  CTileListBox* m_historyBox = nullptr;
  int m_tileShown = -1;  // the tile last selected into the picture view
  bool m_editingMenu = false;
  QProgressBar* m_progressBar = nullptr;
  zv::ElidedLabel* m_cellText = nullptr;
  zv::ElidedLabel* m_statusText = nullptr;
  // The picture being edited, with the editing menu: its name, cut short
  // where the bar is too narrow, and its size, always whole.
  zv::ElidedLabel* m_pictureText = nullptr;
  QLabel* m_pictureSize = nullptr;
  zv::ProgressModel m_progress;  // the bar's range and position, kept as the control keeps them
  bool m_progressShown = false;  // shown by ShowProgressBar (perhaps still on its way to the screen)
  zv::ProgressSink* m_previousSink = nullptr;
  QTimer* m_idleTimer = nullptr;
  QMetaObject::Connection m_focusConnection;  // cut first when the frame goes away
};
