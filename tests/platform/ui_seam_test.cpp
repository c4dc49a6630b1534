#include "platform/ui_seam.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/end_request.h"

TEST(UiScript, AnswersInOrderAndRecordsTexts) {
  zv::UiScript script;
  script.messageAnswers = {zv::IDNO};
  EXPECT_EQ(zv::MessageBox("消去しますか？", zv::MB_YESNO), zv::IDNO);
  EXPECT_EQ(zv::MessageBox("完了"), zv::IDOK);  // empty queue: first button
  ASSERT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(script.messages[0], QStringLiteral("消去しますか？"));

  script.fileAnswers = {"/tmp/a.jpg"};
  EXPECT_EQ(zv::ChooseFile({}), QStringLiteral("/tmp/a.jpg"));
  EXPECT_TRUE(zv::ChooseFile({}).isEmpty());  // cancelled
  EXPECT_TRUE(zv::ChooseFolder("フォルダ").isEmpty());

  QDialog dialog;
  script.dialogHandlers.push_back([](QDialog& d) { d.accept(); return 0; });
  EXPECT_EQ(zv::ExecDialog(dialog), QDialog::Accepted);
  EXPECT_EQ(zv::ExecDialog(dialog), QDialog::Rejected);
  EXPECT_EQ(script.dialogsShown, 2);

  zv::WaitPumping(500);
  EXPECT_EQ(script.waits, std::vector<int>{500});
}

// The real chooser, set up from a save request: a name typed without an
// extension gets the default one before the dialog looks for an existing
// file, so its question is about the file that will be written; with its
// question turned off it asks nothing.
TEST(FileChooser, SaveQuestionConcernsTheNameWithItsDefaultExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"x.jpg", "y.kzs"}) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const struct {
    const char* typed;
    const char* suffix;
    bool confirm;
    bool asks;
  } cases[] = {{"x", "jpg", true, true}, {"y", "kzs", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    zv::FileDialogRequest request;
    request.save = true;
    request.defaultSuffix = QString::fromUtf8(c.suffix);
    request.confirmOverwrite = c.confirm;
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    zv::ConfigureFileDialog(dialog, request);
    dialog.show();
    dialog.selectFile(QString::fromUtf8(c.typed));
    QString question;
    // Tied to the dialog: when no question comes, the answer goes with it
    // instead of waiting for the next test's event loop.
    QTimer::singleShot(0, &dialog, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        question = box->text();
        box->button(QMessageBox::No)->click();
      }
    });
    static_cast<QDialog&>(dialog).accept();  // the Save button
    if (c.asks) {
      EXPECT_TRUE(question.contains(QStringLiteral("x.jpg"))) << question.toStdString();
      EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open after No
    } else {
      EXPECT_TRUE(question.isEmpty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath(QStringLiteral("y.kzs"))});
    }
  }
}

// A window kept on top of the others (the compose tool window) would cover
// what opens under it: a message box, file or folder chooser, colour chooser
// or dialog opened while one shows is kept on top too, so that, opening
// after it, it comes above it. Without such a window nothing changes.
TEST(ModalWindows, OpenAboveAWindowKeptOnTop) {
  QWidget onTop(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  onTop.resize(200, 60);
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"message box", [] { zv::MessageBox(QStringLiteral("合成モード中です。")); }},
      {"open file", [] { zv::ChooseFile({}); }},
      {"save file",
       [] {
         zv::FileDialogRequest request;
         request.save = true;
         zv::ChooseFile(request);
       }},
      {"folder", [] { zv::ChooseFolder(QStringLiteral("フォルダ")); }},
      {"colour",
       [] {
         unsigned colour = 0;
         zv::ChooseColor(&colour);
       }},
      {"dialog",
       [] {
         QDialog dialog;
         zv::ExecDialog(dialog);
       }},
  };
  for (const bool shown : {false, true}) {
    onTop.setVisible(shown);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (shown ? " over a window on top" : ""));
      std::optional<bool> keptOnTop;
      QObject answering;  // the answer goes with this case
      QTimer::singleShot(0, &answering, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          keptOnTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
          modal->done(QDialog::Rejected);
        }
      });
      c.open();
      ASSERT_TRUE(keptOnTop.has_value());
      EXPECT_EQ(*keptOnTop, shown);
    }
  }
}

// The end asked from outside while a window of the seam is open (a real one
// here): the window closes, the call answers what acts on nothing, and once
// the end is asked the same call opens nothing.
TEST(EndRequest, AnOpenWindowClosesWithTheAnswerThatActsOnNothing) {
  struct Forget {
    ~Forget() { zv::ForgetEndRequest(); }
  } forget;
  const struct {
    const char* name;
    std::function<bool()> actsOnNothing;  // opens the window, judges the answer
  } cases[] = {
      {"OK", [] { return zv::MessageBox("完了", zv::MB_OK) == zv::IDOK; }},
      {"OK, Cancel", [] { return zv::MessageBox("上書きしますか？", zv::MB_OKCANCEL) == zv::IDCANCEL; }},
      {"Yes, No", [] { return zv::MessageBox("クリアしますか。", zv::MB_YESNO) == zv::IDNO; }},
      {"Yes, No, Cancel", [] { return zv::MessageBox("保存しますか？", zv::MB_YESNOCANCEL) == zv::IDCANCEL; }},
      {"file", [] { return zv::ChooseFile({}).isEmpty(); }},
      {"folder", [] { return zv::ChooseFolder(QStringLiteral("フォルダ")).isEmpty(); }},
      {"colour",
       [] {
         unsigned colour = 0x123456;
         return !zv::ChooseColor(&colour) && colour == 0x123456;
       }},
      {"dialog",
       [] {
         QDialog dialog;
         return zv::ExecDialog(dialog) == QDialog::Rejected;
       }},
      {"popup menu",
       [] {
         QMenu menu;
         menu.addAction(QStringLiteral("項目"))->setData(7);
         return zv::TrackPopupMenu(menu, QPoint(10, 10)) == 0;
       }},
  };
  const auto openWindow = [] {
    return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
  };
  // Closes a window that is open; true when there was one.
  const auto closeOpenWindow = [&] {
    QWidget* window = openWindow();
    if (!window) return false;
    window->close();
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->QDialog::done(QDialog::Rejected);
    return true;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zv::ForgetEndRequest();
    bool opened = false;
    bool stayed = false;
    {
      QObject context;  // the end goes with this case
      QTimer::singleShot(0, &context, [&] {
        opened = openWindow() != nullptr;
        zv::RequestEnd();
        // Only a window that failed to close meets this bound.
        QTimer::singleShot(60000, &context, [&] { stayed = closeOpenWindow(); });
      });
      EXPECT_TRUE(c.actsOnNothing());
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(stayed);
    EXPECT_EQ(openWindow(), nullptr);
    // Asked already: nothing opens (a window that did would be closed here).
    bool openedAgain = false;
    {
      QObject context;
      QTimer::singleShot(0, &context, [&] { openedAgain = closeOpenWindow(); });
      EXPECT_TRUE(c.actsOnNothing());
    }
    EXPECT_FALSE(openedAgain);
  }
}

// With a script: once the end is asked its answers are not taken, and a
// dialog whose handler asks the end counts as cancelled whatever the handler
// presses afterwards.
TEST(EndRequest, AScriptedYesOrOkCountsForNothing) {
  struct Forget {
    ~Forget() { zv::ForgetEndRequest(); }
  } forget;
  zv::UiScript script;
  QDialog dialog;
  bool cancelled = false;
  QObject::connect(&dialog, &QDialog::rejected, [&] { cancelled = true; });
  script.dialogHandlers.push_back([](QDialog& d) {
    zv::RequestEnd();
    d.accept();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(zv::ExecDialog(dialog), QDialog::Rejected);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(cancelled);  // its own cancel ran when the end came

  script.messageAnswers = {zv::IDYES, zv::IDOK};
  script.fileAnswers = {"/tmp/a.jpg"};
  script.folderAnswers = {"/tmp"};
  script.colorAnswers = {0x00FF00};
  script.popupAnswers = {7};
  script.dialogHandlers.push_back([](QDialog& d) {
    d.accept();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(zv::MessageBox("保存しますか？", zv::MB_YESNOCANCEL), zv::IDCANCEL);
  EXPECT_EQ(zv::MessageBox("上書きしますか？", zv::MB_OKCANCEL), zv::IDCANCEL);
  EXPECT_TRUE(zv::ChooseFile({}).isEmpty());
  EXPECT_TRUE(zv::ChooseFolder(QStringLiteral("フォルダ")).isEmpty());
  unsigned colour = 0;
  EXPECT_FALSE(zv::ChooseColor(&colour));
  QMenu menu;
  menu.addAction(QStringLiteral("項目"))->setData(7);
  EXPECT_EQ(zv::TrackPopupMenu(menu, QPoint()), 0);
  EXPECT_EQ(zv::ExecDialog(dialog), QDialog::Rejected);
  zv::WaitPumping(500);
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(script.messageAnswers.size(), 2u);
  EXPECT_EQ(script.dialogHandlers.size(), 1u);
  EXPECT_EQ(script.dialogsShown, 1);
  EXPECT_TRUE(script.waits.empty());
}
