// Saving the document (Ctrl+S). The document stores nothing, so its file is
// empty: a document opened from a file that holds something is saved under
// a name the user chooses, and the file it was opened from stays as it was.
// An empty document file is written again where it is. The document's file
// is written as every file of the program: only a regular file is replaced.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/pixmonde_app.h"
#include "app/main_frame.h"
#include "platform/ui_seam.h"
#include "res/command_ids.h"
#include "app/command_target.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

class DocumentSave : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid() && home.isValid()); }
  QString Make(const QString& fileName, const QByteArray& bytes) {
    const QString path = dir.filePath(fileName);
    EXPECT_TRUE(zvtest::WriteFile(path, bytes));
    return path;
  }
  // A started program that opened path as its document, from the command
  // line or through Ctrl+O.
  void Start(CPixmondeApp& app, const QString& path, bool fromCommandLine) {
    QStringList arguments{QStringLiteral("zelvora")};
    if (fromCommandLine) arguments << path;
    ASSERT_TRUE(app.InitInstance(arguments, name));
    if (!fromCommandLine) {
      ui.fileAnswers = {path};
      ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_OPEN));
    }
    ASSERT_EQ(app.DocumentPath(), QFileInfo(path).absoluteFilePath());
    ui.fileRequests.clear();
  }

  zv::UiScript ui;
  QTemporaryDir dir;
  // The recent-file list written at exit goes to a profile of the test's own.
  QTemporaryDir home;
  zvtest::ScopedEnv config{"XDG_CONFIG_HOME", home.path().toUtf8()};
  const QString name = QStringLiteral("zelvora-save-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
};

// A photo opened as a document (as a file manager's "open with" does) and a
// text opened with Ctrl+O: Ctrl+S asks for a name, proposing the document's
// own with ".pmd"; cancelled, nothing is written; a name given, the empty
// document goes there and the opened file stays byte for byte.
TEST_F(DocumentSave, AFileThatHoldsDataIsNeverEmptied) {
  QByteArray photo("\xFF\xD8\xFF\xE0", 4);
  photo.append(QByteArray(2000, 'p'));
  struct Opened {
    const char* file;
    QByteArray bytes;
    bool fromCommandLine;
  };
  for (const Opened& opened : {Opened{"photo.jpg", photo, true}, Opened{"notes.txt", "a user's notes\n", false}}) {
    SCOPED_TRACE(opened.file);
    const QString path = Make(QString::fromUtf8(opened.file), opened.bytes);
    CPixmondeApp app;
    Start(app, path, opened.fromCommandLine);

    ui.fileAnswers = {QString()};
    ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_SAVE));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_EQ(ui.fileRequests[0].filter, QStringLiteral("Pixmon ﾌｧｲﾙ (*.pmd)"));
    EXPECT_EQ(ui.fileRequests[0].initialPath,
              QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                  QStringLiteral(".pmd"));
    EXPECT_EQ(zvtest::ReadFile(path), opened.bytes);
    EXPECT_EQ(app.DocumentPath(), QFileInfo(path).absoluteFilePath());

    const QString chosen = dir.filePath(QStringLiteral("saved-") + QFileInfo(path).completeBaseName());
    ui.fileAnswers = {chosen};
    ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_SAVE));
    EXPECT_EQ(zvtest::ReadFile(path), opened.bytes);
    ASSERT_TRUE(QFileInfo(chosen + QStringLiteral(".pmd")).isFile());
    EXPECT_EQ(QFileInfo(chosen + QStringLiteral(".pmd")).size(), 0);
    EXPECT_EQ(app.DocumentPath(), chosen + QStringLiteral(".pmd"));
    EXPECT_TRUE(ui.messages.empty());
    app.ExitInstance();
  }
}

// An empty document file opened again is saved where it is, without a
// question; its mode stays.
TEST_F(DocumentSave, AnEmptyDocumentFileIsWrittenAgain) {
  const QString path = Make(QStringLiteral("plan.pmd"), {});
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  CPixmondeApp app;
  Start(app, path, true);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_FILE_SAVE));
  EXPECT_TRUE(ui.fileRequests.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("plan.pmd - Zelvora"));
  app.ExitInstance();
}

// A FIFO chosen in the save dialog (its replacement confirmed there): the
// save neither waits for a reader nor puts a file in the FIFO's place; it
// fails with the usual message and the document keeps its name.
TEST_F(DocumentSave, AFifoChosenForTheDocumentIsLeftAlone) {
  const QString fifo = dir.filePath(QStringLiteral("pipe.pmd"));
  ASSERT_TRUE(zvtest::MakeFifo(fifo));
  CPixmondeApp app;
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zelvora")}, name));
  ui.fileAnswers = {fifo};
  EXPECT_TRUE(zvtest::LeavesFifoAlone(fifo, [] { zv::CommandRouter::Dispatch(res::ID_FILE_SAVE); }));
  EXPECT_FALSE(QFileInfo(fifo).isFile());
  EXPECT_EQ(ui.messages, std::vector<QString>{fifo + QStringLiteral("\nを保存できませんでした。")});
  EXPECT_TRUE(app.DocumentPath().isEmpty());
  app.ExitInstance();
}

}  // namespace
