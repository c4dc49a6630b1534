// CPixmondeApp: the application object. It starts the program as a single
// instance, creates the document and the main frame, opens the files named
// on the command line, and handles the application's commands (about box,
// new, open, save of the empty document file).
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

#include "app/command_target.h"
#include "app/single_instance.h"

class CMainFrame;
class CPixmondeDoc;
class QTimer;

class CPixmondeApp : public zv::CommandTarget {
 public:
  CPixmondeApp();
  ~CPixmondeApp() override;
  CPixmondeApp(const CPixmondeApp&) = delete;
  CPixmondeApp& operator=(const CPixmondeApp&) = delete;

  // The one application object while it exists, else nullptr.
  static CPixmondeApp* Instance();

  // The folder that was current at start-up.
  QString m_strStartDir;
  // The folder the local help pages lie under: the program's own.
  QString m_helpDir;

  // Start-up. False ends the program before the event loop: another instance
  // runs (it was handed this start's files and asked to come to the front).
  // instanceName names the single-instance socket (tests use their own).
  bool InitInstance(const QStringList& arguments, const QString& instanceName = QString());
  // After InitInstance returned false: whether the running program was
  // handed this start's request (false: it is said on stderr).
  bool HandedOver() const { return m_instance && m_instance->Delivered(); }
  // Writes the recent-file list and releases the window and the document.
  int ExitInstance();
  // Asked to end from outside (a signal): a running build, viewing or test
  // capture stops at its next pump, open dialogs close as cancelled, a
  // capture run stops, and the event loop ends (zv::RequestEnd), so that the
  // program leaves through ExitInstance.
  void EndFromOutside();
  // EndFromOutside was called: the window closes without asking anything.
  bool IsEndingFromOutside() const { return m_endingFromOutside; }
  // With --editor: a file named on the command line is a picture to edit
  // when its extension is one of the picture files' (jpg, jpeg, png, bmp,
  // tif, tiff, any case).
  static bool IsPictureFileName(const QString& path);

  // Opens a document file: the file must be readable; it holds nothing the
  // program reads, so only the title, the recent files and the views'
  // initial update change. A failure is reported and changes nothing.
  bool OpenDocumentFile(const QString& path);

  // ---- later starts (pixmonde_app_requests.cpp) ---------------------------
  // A later start's request: the window comes to the front at once; the
  // files wait until the program is idle, then open as they would have at
  // the start (with --editor the first picture file as 画像を開く opens
  // it, asking first about unsaved edits; a document file as a document).
  // A request for the editor that this window was started without is
  // answered with a message and opens nothing.
  void TakeStartRequest(const zv::StartRequest& request);
  // Idle: no command runs (nor the dialogs and message pumps inside one),
  // no build, viewing or editing command is under way, no modal window or
  // popup menu is open, and the main window takes input.
  bool IsIdle() const;
  // Runs the waiting requests in order while the program is idle (a timer
  // calls it while any wait).
  void RunStartRequests();
  int PendingStartRequests() const { return int(m_startRequests.size()); }

  CPixmondeDoc* Document() const { return m_doc.get(); }
  CMainFrame* Frame() const { return m_frame.get(); }
  // The opened document's file path, empty for a new document.
  QString DocumentPath() const { return m_docPath; }
  QStringList RecentFiles() const { return m_recentFiles; }

  // ---- commands ----------------------------------------------------------
  void OnAppAbout();        // 57664 バージョン情報...
  void OnFileNew();         // 57600 Ctrl+N: nothing is reset
  void OnFileOpen();        // 57601 Ctrl+O
  void OnFileSave();        // 57603 Ctrl+S: writes an empty document file
  void OnFilePrintSetup();  // 57606: printing chooses its printer itself

 private:
  void InitialUpdateViews();
  void UpdateTitle();
  void AddRecentFile(const QString& path);
  void BringToFront();
  // The files of a command line: with the editor, the first picture file
  // becomes the picture to edit and later ones are passed over; any other
  // file is opened as a document.
  void OpenNamedFiles(const QStringList& files, bool editor);
  void RunStartRequest(const zv::StartRequest& request);

  std::unique_ptr<zv::SingleInstance> m_instance;
  std::unique_ptr<CPixmondeDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  QString m_docPath;
  QStringList m_recentFiles;
  bool m_endingFromOutside = false;
  std::deque<zv::StartRequest> m_startRequests;
  std::unique_ptr<QTimer> m_startRequestTimer;
  bool m_runningStartRequest = false;
};
