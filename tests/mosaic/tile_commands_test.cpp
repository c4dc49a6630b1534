// The tile-list commands: filling the list from a folder or one file,
// clearing it, and when each command is available.
#include <QDir>

#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "app/tile_list_box.h"
#include "doc_frame_fixture.h"
#include "platform/native_path.h"
#include "support/fault_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using zvtest::DocFrameTest;

constexpr int kAddFile = 33098;
constexpr int kAddFolder = 33099;
constexpr int kClear = 33100;

class TileCommandsTest : public DocFrameTest {
 protected:
  QStringList Names() const {
    QStringList names;
    for (const QString& n : doc->m_tileNames) names << n;
    return names;
  }
  // Appends a tile through the file command.
  void AddFile(const QString& path) {
    ui.fileAnswers.push_back(path);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFile));
  }
};

TEST_F(TileCommandsTest, FolderAddsItsJpegsSortedByNameAndShowsTheNewest) {
  WriteJpeg(QStringLiteral("tiles/c.jpeg"), 30, 20);
  WriteJpeg(QStringLiteral("tiles/a.jpg"), 10, 8);
  WriteJpeg(QStringLiteral("tiles/B.JPG"), 12, 9);
  WriteJpeg(QStringLiteral("tiles/d.png"), 8, 8);
  WriteJpeg(QStringLiteral("tiles/e.jpg.bak"), 8, 8);
  const QString folder = dir.filePath(QStringLiteral("tiles"));

  ASSERT_TRUE(Enabled(kAddFolder));
  ui.folderAnswers.push_back(folder);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFolder));

  EXPECT_EQ(ui.folderTitles, QStringList{QStringLiteral("追加するフォルダを選択してください。")});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(g_pView->m_lastFolder, folder);
  EXPECT_EQ(Names(), (QStringList{"a.jpg", "B.JPG", "c.jpeg"}));
  ASSERT_EQ(doc->m_tilePaths.size(), 3u);
  EXPECT_EQ(doc->m_tilePaths[2], QDir(folder).filePath(QStringLiteral("c.jpeg")));
  EXPECT_EQ(doc->m_tileEnabled, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(doc->m_tileUseCounts, (std::vector<int>{0, 0, 0}));

  // Newest on top, selected, and the current picture.
  ASSERT_EQ(frame->GetListCount(), 3);
  EXPECT_EQ(frame->GetListText(0), QStringLiteral("○   000000   c.jpeg"));
  EXPECT_EQ(frame->GetListText(2), QStringLiteral("○   000000   a.jpg"));
  EXPECT_EQ(frame->TileListBox()->GetCurSel(), 0);
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 30);
  EXPECT_EQ(doc->m_pImage->height, 20);

  // A filled list takes no second folder but can be cleared.
  EXPECT_FALSE(Enabled(kAddFolder));
  EXPECT_TRUE(Enabled(kClear));
}

TEST_F(TileCommandsTest, FolderOrderBreaksCaseTiesByBytesAndSkipsFolders) {
  // Only the names count: a file that is no picture joins the list (a build
  // finds out), a folder named like a picture does not.
  zvtest::WriteFile(dir.filePath(QStringLiteral("b.jpg")), "not a picture");
  zvtest::WriteFile(dir.filePath(QStringLiteral("B.jpg")), "not a picture");
  zvtest::WriteFile(dir.filePath(QStringLiteral("A.Jpeg")), "not a picture");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));

  ui.folderAnswers.push_back(dir.path());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFolder));
  EXPECT_EQ(Names(), (QStringList{"A.Jpeg", "B.jpg", "b.jpg"}));
  // The newest tile is shown even though it cannot be read: an empty picture.
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 0);
}

TEST_F(TileCommandsTest, FolderWithoutPicturesAddsNothing) {
  zvtest::WriteFile(dir.filePath(QStringLiteral("notes.txt")), "x");
  ui.folderAnswers.push_back(dir.path());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFolder));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(doc->m_tilePaths.empty());
  EXPECT_EQ(frame->GetListCount(), 0);
  EXPECT_EQ(doc->m_pImage, nullptr);
  EXPECT_TRUE(Enabled(kAddFolder));
}

// A folder of the user's own that he may not read, or only list, or that is
// gone, is said so and adds nothing; one he may read adds its pictures, or
// nothing when it holds none, and says nothing. As an ordinary user: root
// passes over the modes.
TEST_F(TileCommandsTest, FolderThatCannotBeReadIsSaidSoAndAddsNothing) {
  const zvtest::OrdinaryUserRun run = zvtest::RunAsOrdinaryUser(dir.path(), [&] {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool ok, const std::string& what) {
      if (!ok) failures.push_back(what);
    };
    expect(::geteuid() != 0, "still root");
    struct Case {
      const char* name;
      int mode;  // -1: no folder there
      int pictures;
      bool readable;
    };
    // The folder command takes only an empty list: the one that adds comes last.
    const Case cases[] = {
        {"locked", 0000, 3, false},      {"names only", 0444, 3, false}, {"search only", 0111, 3, false},
        {"gone", -1, 0, false},          {"no pictures", 0755, 0, true}, {"pictures", 0755, 3, true},
    };
    for (const Case& c : cases) {
      const std::string name = c.name;
      const QString folder = dir.filePath(QString::fromUtf8(c.name));
      if (c.mode >= 0) {
        expect(QDir().mkpath(folder), name + ": set-up");
        expect(zvtest::WriteFile(folder + QStringLiteral("/notes.txt"), "x"), name + ": set-up");
        for (int i = 0; i < c.pictures; ++i) {
          auto picture = zvtest::MakeSolid(8 + i, 6, 10, 20, 30);
          expect(picture->SaveJpeg(QFile::encodeName(folder + QStringLiteral("/p%1.jpg").arg(i)).constData()),
                 name + ": set-up");
        }
        expect(::chmod(QFile::encodeName(folder).constData(), mode_t(c.mode)) == 0, name + ": set-up");
      }
      ui.messages.clear();
      ui.folderAnswers.push_back(folder);
      expect(zv::CommandRouter::Dispatch(kAddFolder), name + ": the command did not run");
      const std::vector<QString> told =
          c.readable ? std::vector<QString>{}
                     : std::vector<QString>{QStringLiteral("フォルダを読み込めませんでした。\n”") + folder +
                                            QStringLiteral("”")};
      const QString said = QStringList(ui.messages.begin(), ui.messages.end()).join(QStringLiteral(" | "));
      expect(ui.messages == told, name + ": told \"" + said.toStdString() + "\"");
      const int added = c.readable ? c.pictures : 0;
      expect(int(doc->m_tilePaths.size()) == added && frame->GetListCount() == added,
             name + ": " + std::to_string(doc->m_tilePaths.size()) + " tiles added");
      // The newest tile is shown, and it could be read.
      expect(added ? doc->m_pImage && doc->m_pImage->width == 10 : doc->m_pImage == nullptr,
             name + ": the picture shown");
      if (c.mode >= 0) ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    return failures;
  });
  if (!run.ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

TEST_F(TileCommandsTest, SingleFilesJoinAtAnyTimeAndBecomeCurrent) {
  const QString first = WriteJpeg(QStringLiteral("one/x.jpg"), 16, 12);
  const QString second = WriteJpeg(QStringLiteral("two/x.jpg"), 24, 10);
  AddFile(first);
  EXPECT_TRUE(Enabled(kAddFile));  // a filled list still takes single files
  AddFile(second);

  ASSERT_EQ(ui.fileRequests.size(), 2u);
  EXPECT_FALSE(ui.fileRequests[0].save);
  EXPECT_TRUE(ui.fileRequests[0].filter.contains(QStringLiteral("*.jpg")));
  EXPECT_EQ(Names(), (QStringList{"x.jpg", "x.jpg"}));
  EXPECT_EQ(doc->m_tilePaths[1], second);
  // Two tiles of the same name keep separate temporary files.
  EXPECT_NE(doc->m_tileTempPaths[0], doc->m_tileTempPaths[1]);
  EXPECT_EQ(frame->TileListBox()->GetCurSel(), 0);
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 24);
}

TEST_F(TileCommandsTest, CancelledChoosersChangeNothing) {
  const QString tile = WriteJpeg(QStringLiteral("t.jpg"), 16, 12);
  AddFile(tile);
  // The user picked another line meanwhile: a cancelled dialog must not
  // replace the picture shown by the newest tile.
  CZvImage* shown = new CZvImage;
  delete doc->m_pImage;
  doc->m_pImage = shown;
  g_pView->m_lastFolder = QStringLiteral("/earlier");

  ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFile));  // empty answer queue: Cancel
  EXPECT_EQ(doc->m_pImage, shown);
  doc->HandleCommand(kAddFolder);  // straight to the handler: the list is not empty
  EXPECT_EQ(doc->m_pImage, shown);
  EXPECT_EQ(g_pView->m_lastFolder, QStringLiteral("/earlier"));
  EXPECT_EQ(doc->m_tilePaths.size(), 1u);
  EXPECT_EQ(frame->GetListCount(), 1);
}

TEST_F(TileCommandsTest, ClearingAsksFirstAndKeepsSettings) {
  AddFile(WriteJpeg(QStringLiteral("a.jpg"), 16, 12));
  AddFile(WriteJpeg(QStringLiteral("b.jpg"), 16, 12));
  doc->m_settingsDone = 1;
  doc->m_tileMeanR = {1.0, 2.0};
  CZvImage* shown = doc->m_pImage;

  ui.messageAnswers.push_back(zv::IDNO);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kClear));
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("コマ画像リストをクリアしますか。")});
  EXPECT_EQ(doc->m_tilePaths.size(), 2u);
  EXPECT_EQ(frame->GetListCount(), 2);
  EXPECT_EQ(doc->m_pImage, shown);

  ui.messageAnswers.push_back(zv::IDYES);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kClear));
  EXPECT_TRUE(doc->m_tilePaths.empty());
  EXPECT_TRUE(doc->m_tileNames.empty());
  EXPECT_TRUE(doc->m_tileTempPaths.empty());
  EXPECT_TRUE(doc->m_tileEnabled.empty());
  EXPECT_TRUE(doc->m_tileUseCounts.empty());
  EXPECT_EQ(frame->GetListCount(), 0);
  EXPECT_EQ(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_settingsDone, 1);
  EXPECT_EQ(doc->m_tileMeanR, (std::vector<double>{1.0, 2.0}));

  EXPECT_TRUE(Enabled(kAddFolder));
  EXPECT_FALSE(Enabled(kClear));
}

TEST_F(TileCommandsTest, NothingRunsWhileBusy) {
  AddFile(WriteJpeg(QStringLiteral("a.jpg"), 16, 12));
  doc->m_busy = 1;
  for (int id : {kAddFile, kClear, 32899}) EXPECT_FALSE(Enabled(id)) << id;
  doc->m_tilePaths.clear();
  frame->ClearTileList();
  EXPECT_FALSE(Enabled(kAddFolder));

  // Handlers reached directly return at once.
  ui.folderAnswers.push_back(dir.path());
  ui.fileAnswers.push_back(dir.filePath(QStringLiteral("a.jpg")));
  for (int id : {kAddFolder, kAddFile, kClear}) doc->HandleCommand(id);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.folderAnswers.size(), 1u);
  EXPECT_EQ(ui.fileAnswers.size(), 1u);
}

}  // namespace

namespace {

TEST_F(TileCommandsTest, FolderTakesNamesThatAreNotUtf8AndTheirPicturesLoad) {
  // Names in Latin-1 and plain bad bytes, as copied from old discs.
  const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("old")));
  const zvtest::ScopedRemoval gone(folder);
  ASSERT_TRUE(QDir().mkpath(QFile::decodeName(folder)));
  const QByteArray names[] = {QByteArray("caf\xE9.jpg"), QByteArray("\xFF\xFE.JPG"), QByteArray("plain.jpg")};
  int width = 10;
  for (const QByteArray& name : names) {
    const QString made = WriteJpeg(QStringLiteral("made.jpg"), width++, 8);
    ASSERT_EQ(::rename(QFile::encodeName(made).constData(), (folder + '/' + name).constData()), 0);
  }
  ui.folderAnswers.push_back(QFile::decodeName(folder));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kAddFolder));

  ASSERT_EQ(doc->m_tilePaths.size(), 3u);
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("caf\uFFFD.jpg"), QStringLiteral("plain.jpg"),
                                  QStringLiteral("\uFFFD\uFFFD.JPG")}));
  // Each path gives back the bytes of its file, and the picture loads.
  for (std::size_t t = 0; t < 3; ++t) {
    const QByteArray bytes = zv::EncodePath(doc->m_tilePaths[t]);
    CZvImage picture;
    EXPECT_TRUE(picture.LoadFile(bytes.constData())) << bytes.toStdString();
  }
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 11);  // the newest, "\xFF\xFE.JPG", is shown
}

}  // namespace
