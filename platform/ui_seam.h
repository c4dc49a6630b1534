// Every modal interaction of the program goes through these calls: message
// boxes, file and folder choosers, modal dialogs and timed waits. A test
// installs a UiScript to answer them without a display and to read back what
// the program asked. Once the program is asked to end (end_request.h) they
// open nothing and return at once with the answer that acts on nothing, as
// the windows they have open do when the end comes.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QFileDialog;
class QMenu;
class QPoint;
class QWidget;

namespace zv {

// Message-box buttons and answers, with the Windows values.
enum MbButtons { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4 };
enum MbIcon { MB_ICONNONE = 0, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
              MB_ICONINFORMATION = 0x40 };
enum MbAnswer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

inline const char* kMessageCaption = "Zelvora";

// Shows text with the caption "Zelvora", in a box wide enough to show the
// caption whole however short the text; returns the answer.
int MessageBox(const QString& text, int buttons = MB_OK, int icon = MB_ICONNONE);

struct FileDialogRequest {
  bool save = false;
  QString title;
  QString initialPath;
  QString filter;  // Qt filter string, e.g. "JPEG (*.jpg *.jpeg)"
  // Save: the extension (no dot) a name typed without one gets, before the
  // dialog looks for an existing file of that name.
  QString defaultSuffix;
  // Save: the dialog's own question about an existing file; off where the
  // command asks its own.
  bool confirmOverwrite = true;
  // The file type shown first (one of filter's); empty: the first.
  QString selectedFilter;
  // Save: a name typed without an extension gets the one of the file type
  // chosen at that moment (in place of defaultSuffix).
  bool suffixFromFilter = false;
};
// Returns the chosen path, or an empty string when cancelled. chosenFilter,
// when given, receives the file type chosen last.
QString ChooseFile(const FileDialogRequest& request, QWidget* parent = nullptr, QString* chosenFilter = nullptr);
// The first extension a Qt name filter names ("PNG (*.png *.PNG)" gives
// "png"); empty when it names none or only "*".
QString FilterSuffix(const QString& nameFilter);
// Sets a file dialog made with the request's title, start and filter to its
// mode and save options (ChooseFile's own dialog).
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
// Returns the chosen folder, or an empty string when cancelled.
QString ChooseFolder(const QString& title, const QString& initialPath = QString(), QWidget* parent = nullptr);

// The colour chooser with every colour part open, starting at *color
// (0x00BBGGRR). Returns true and sets *color when a colour was confirmed;
// false leaves *color alone.
bool ChooseColor(unsigned* color, QWidget* parent = nullptr);

// Runs a modal dialog; returns its result code (1 = OK, 0 = Cancel).
int ExecDialog(QDialog& dialog);

// Shows a popup menu at a screen position and returns the id (the action's
// data) of the chosen item, or 0 when the menu was dismissed.
int TrackPopupMenu(QMenu& menu, const QPoint& globalPos);

// Waits ms milliseconds while keeping the window painted and answering
// input. Returns early when stop() turns true (checked at every pump).
void WaitPumping(int ms, const std::function<bool()>& stop = {});

// Answers for the calls above, taken in order. While a script is installed no
// real window is opened: an empty queue gives the default answer (the first
// button, Cancel for choosers and dialogs).
class UiScript {
 public:
  UiScript();
  ~UiScript();
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;
  static UiScript* Current();

  std::deque<int> messageAnswers;
  std::vector<QString> messages;  // every message text shown
  // Called with each message text as it is shown, before its answer is
  // taken (a test may let time pass there, as a user reading it would).
  std::function<void(const QString&)> onMessage;

  std::deque<QString> fileAnswers;  // "" means Cancel
  // The file type chosen in each file dialog (none left: the one shown first).
  std::deque<QString> filterAnswers;
  std::vector<FileDialogRequest> fileRequests;
  std::deque<QString> folderAnswers;
  QStringList folderTitles;

  // A handler gets the dialog, may fill its controls, and returns the result
  // code (it may also call accept()/reject(), whose result then counts).
  std::deque<std::function<int(QDialog&)>> dialogHandlers;
  int dialogsShown = 0;

  std::vector<int> waits;  // every wait asked for, in ms; no time passes

  // Colour choosers: the colour to confirm (0x00BBGGRR), -1 for Cancel
  // (the default); every start colour shown.
  std::deque<long long> colorAnswers;
  std::vector<unsigned> colorRequests;

  // Popup menus: the id to choose (0 dismisses; a disabled or unknown id
  // counts as dismissed); every menu shown, as its item texts.
  std::deque<int> popupAnswers;
  std::vector<QStringList> popupMenus;

 private:
  UiScript* previous_;
};

}  // namespace zv
