/*
 * Routes every modal interaction through one place. Each call first gives the answer that acts on
 * nothing once an end has been requested. While a UiScript is installed, a call records or counts
 * the request and takes the next scripted answer without opening a window; otherwise it opens the
 * real Qt window. After a real window closes, an end requested meanwhile again turns the answer
 * into the cancelling one.
 */
#include "platform/ui_seam.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include "platform/end_request.h"
#include "platform/message_pump.h"

namespace zv {
namespace {
// The innermost live UiScript; each constructor pushes itself and each destructor restores the one
// it replaced, so scripts nest like a stack.
UiScript* g_script = nullptr;

// The answer a script gives when its queue is empty: Yes for yes/no boxes, OK otherwise, that is,
// the first button.
int DefaultAnswer(int buttons) {
  switch (buttons) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

// The answer that acts on nothing: what closing the box gives.
int CancelAnswer(int buttons) {
  // An MB_OK box has only OK, so even closing it answers IDOK; a yes/no box without Cancel answers
  // IDNO.
  switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

// A window kept on top of the others (the compose tool window, the capture
// frame window) would cover a message box or dialog opened while it shows:
// the modal window is then kept on top as well, and opening after it, it
// comes above it. Called before the window shows.
bool StaysOnTopWindowShown(const QWidget* except) {
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return true;
  return false;
}

void KeepAboveStaysOnTopWindows(QWidget& window) {
  // The flag is set only while the window is still hidden, since setting a window flag on a shown
  // Qt widget hides it.
  if (!window.isVisible() && StaysOnTopWindowShown(&window)) window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void KeepAboveFileDialog(QFileDialog& dialog) {
  // A dialog of the desktop's own is no window of this program that could be
  // kept on top: the program's own file dialog then.
  if (dialog.isVisible() || !StaysOnTopWindowShown(&dialog)) return;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  KeepAboveStaysOnTopWindows(dialog);
}

// The next scripted answer from queue, or fallback when none is left.
template <class T>
T TakeNext(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}
}  // namespace

UiScript::UiScript() : previous_(g_script) { g_script = this; }
UiScript::~UiScript() { g_script = previous_; }
UiScript* UiScript::Current() { return g_script; }

int MessageBox(const QString& text, int buttons, int icon) {
  // Once the program is asked to end, nothing is asked any more.
  if (EndRequested()) return CancelAnswer(buttons);
  // Scripted: the text is recorded and onMessage runs before the answer is dequeued, so a callback
  // that pushes an answer into an empty queue supplies this very box's answer.
  if (g_script) {
    g_script->messages.push_back(text);
    if (g_script->onMessage) g_script->onMessage(text);
    return TakeNext(g_script->messageAnswers, DefaultAnswer(buttons));
  }
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromUtf8(kMessageCaption));
  box.setText(text);
  switch (icon) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Only the buttons whose answers must be told apart are kept; any other clicked button, Cancel
  // included, falls through to CancelAnswer.
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (buttons) {
    case MB_OKCANCEL:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      break;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
      if (buttons == MB_YESNOCANCEL) box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      break;
    default:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
  }
  // A short text ("完了") makes a box narrower than its caption, which the
  // window manager then cuts down to "…".
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The spacer goes in a new row spanning every column and is the caption's width plus 200
    // pixels, e.g. a caption 60 pixels wide gives a spacer of 260.
    const int captionRoom = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 200;
    grid->addItem(new QSpacerItem(captionRoom, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  KeepAboveStaysOnTopWindows(box);
  {
    const ModalRun run(box);
    box.exec();
  }
  // Cancel, Escape and the close box give the answer that acts on nothing,
  // and so does an end asked while the box was open.
  auto* clicked = static_cast<QPushButton*>(box.clickedButton());
  if (EndRequested() || !clicked) return CancelAnswer(buttons);
  if (clicked == yes) return IDYES;
  if (clicked == no) return IDNO;
  if (clicked == ok) return IDOK;
  return CancelAnswer(buttons);
}

QString ChooseFile(const FileDialogRequest& request, QWidget* parent, QString* chosenFilter) {
  if (EndRequested()) return QString();
  if (g_script) {
    g_script->fileRequests.push_back(request);
    // Without a selected type, the script's fallback is the filter string's first entry: "PNG
    // (*.png);;JPEG (*.jpg)" gives "PNG (*.png)".
    const QString shown =
        request.selectedFilter.isEmpty() ? request.filter.section(QStringLiteral(";;"), 0, 0) : request.selectedFilter;
    const QString type = TakeNext(g_script->filterAnswers, shown);
    if (chosenFilter) *chosenFilter = type;
    // The filter answer is dequeued before the file answer, one of each per dialog, so the two
    // queues stay aligned even when the file is cancelled.
    return TakeNext(g_script->fileAnswers, QString());
  }
  QFileDialog dialog(parent, request.title, request.initialPath, request.filter);
  ConfigureFileDialog(dialog, request);
  KeepAboveFileDialog(dialog);
  bool accepted = false;
  {
    const ModalRun run(dialog);
    accepted = dialog.exec() == QDialog::Accepted && !EndRequested();
  }
  if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
  if (!accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
  if (!request.save) return;
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (!request.suffixFromFilter) {
    dialog.setDefaultSuffix(request.defaultSuffix);
    return;
  }
  // The suffix follows the file type, so that the dialog's own overwrite
  // question already names the file that will be written.
  dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
  // The lambda holds the dialog by reference; the dialog is also the connection's context, so the
  // connection goes with the dialog and never calls into a destroyed one.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& type) { dialog.setDefaultSuffix(FilterSuffix(type)); });
}

QString FilterSuffix(const QString& nameFilter) {
  // The last parenthesised group is the one taken, so "Images (x) (*.png)" reads "*.png".
  const int open = nameFilter.lastIndexOf(QLatin1Char('('));
  const int close = nameFilter.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close < open) return QString();
  const QStringList patterns = nameFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // The first pattern of the form *.ext with no further * or ? wins: "(*.* *.tif *.TIF)" skips
  // *.*, whose second * rules it out, and gives "tif"; "(*)" gives empty.
  for (const QString& pattern : patterns)
    if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2 && pattern.indexOf(QLatin1Char('*'), 1) < 0 &&
        pattern.indexOf(QLatin1Char('?')) < 0)
      return pattern.mid(2);
  return QString();
}

QString ChooseFolder(const QString& title, const QString& initialPath, QWidget* parent) {
  if (EndRequested()) return QString();
  if (g_script) {
    g_script->folderTitles.push_back(title);
    return TakeNext(g_script->folderAnswers, QString());
  }
  QFileDialog dialog(parent, title, initialPath);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  KeepAboveFileDialog(dialog);
  {
    const ModalRun run(dialog);
    if (dialog.exec() != QDialog::Accepted || EndRequested()) return QString();
  }
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

bool ChooseColor(unsigned* color, QWidget* parent) {
  if (EndRequested()) return false;
  if (g_script) {
    g_script->colorRequests.push_back(*color);
    // -1 is the fallback, so an empty colour queue cancels; any negative scripted value cancels
    // too, and a non-negative one keeps only its low 24 bits.
    const long long answer = TakeNext(g_script->colorAnswers, -1LL);
    if (answer < 0) return false;
    *color = unsigned(answer) & 0xFFFFFFu;
    return true;
  }
  // The value is 0x00BBGGRR with red in the low byte, e.g. 0x0000FF00 starts at pure green (0,
  // 255, 0).
  const QColor start(int(*color & 0xFF), int((*color >> 8) & 0xFF), int((*color >> 16) & 0xFF));
  QColorDialog dialog(start, parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  KeepAboveStaysOnTopWindows(dialog);
  {
    const ModalRun run(dialog);
    if (dialog.exec() != QDialog::Accepted || EndRequested()) return false;
  }
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return false;
  *color = unsigned(chosen.red()) | (unsigned(chosen.green()) << 8) | (unsigned(chosen.blue()) << 16);
  return true;
}

int ExecDialog(QDialog& dialog) {
  if (EndRequested()) return QDialog::Rejected;
  int code = QDialog::Rejected;
  if (g_script) {
    ++g_script->dialogsShown;
    if (g_script->dialogHandlers.empty()) return QDialog::Rejected;
    auto handler = std::move(g_script->dialogHandlers.front());
    g_script->dialogHandlers.pop_front();
    // -1 marks an untouched result; a handler that calls accept() or reject() changes it, and that
    // result then wins over the handler's return value.
    dialog.setResult(-1);
    const ModalRun run(dialog);
    code = handler(dialog);
    if (dialog.result() != -1) code = dialog.result();
  } else {
    KeepAboveStaysOnTopWindows(dialog);
    const ModalRun run(dialog);
    code = dialog.exec();
  }
  // An end asked while the dialog was open cancels it, whatever was pressed.
  if (!EndRequested()) return code;
  // The dialog's own result becomes Rejected too, so code that reads result() later agrees with
  // the return value.
  dialog.setResult(QDialog::Rejected);
  return QDialog::Rejected;
}

int TrackPopupMenu(QMenu& menu, const QPoint& globalPos) {
  if (EndRequested()) return 0;
  if (g_script) {
    QStringList texts;
    for (QAction* action : menu.actions())
      if (!action->isSeparator()) texts.push_back(action->text());
    g_script->popupMenus.push_back(texts);
    const int wanted = TakeNext(g_script->popupAnswers, 0);
    // The id must belong to an enabled action that is not a separator; 0, or an id no such action
    // carries, counts as dismissed.
    if (wanted == 0) return 0;
    for (QAction* action : menu.actions())
      if (!action->isSeparator() && action->isEnabled() && action->data().toInt() == wanted) return wanted;
    return 0;
  }
  QAction* chosen = nullptr;
  {
    const ModalRun run(menu);
    chosen = menu.exec(globalPos);
  }
  return chosen && !EndRequested() ? chosen->data().toInt() : 0;
}

void WaitPumping(int ms, const std::function<bool()>& stop) {
  if (EndRequested()) return;
  if (g_script) {
    // Scripted waits record the time, pump once and return, so no time passes and stop is never
    // asked.
    g_script->waits.push_back(ms);
    PumpMessagesNow();
    return;
  }
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    PumpMessagesNow();
    if ((stop && stop()) || EndRequested()) return;
    // Sleeps at most 10 ms between pumps and never past the deadline: with ms 25 and 20 elapsed it
    // sleeps 5, and a negative remainder sleeps 0.
    QThread::msleep(std::min<qint64>(10, ms - timer.elapsed() > 0 ? ms - timer.elapsed() : 0));
  }
}

}  // namespace zv
