// CPixmondeApp: the application object. It starts the program as a single
// instance, creates the document and the main frame, opens the files named
// on the command line, and handles the application's commands (about box,
// new, open, save of the empty document file).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "app/command_target.h"

class CMainFrame;
class CPixmondeDoc;
namespace zv {
class SingleInstance;
}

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
  // runs (it was asked to come to the front). instanceName names the
  // single-instance socket (tests use their own).
  bool InitInstance(const QStringList& arguments, const QString& instanceName = QString());
  // Writes the recent-file list and releases the window and the document.
  int ExitInstance();
  // Asked to end from outside (a signal): a running build, viewing or test
  // capture stops at its next pump and the event loop ends, so that the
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

  std::unique_ptr<zv::SingleInstance> m_instance;
  std::unique_ptr<CPixmondeDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  QString m_docPath;
  QStringList m_recentFiles;
  bool m_endingFromOutside = false;
};
