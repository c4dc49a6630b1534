// Help and web pages: local pages beside the program, missing pages
// reported, web addresses handed to the desktop, the busy test.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/help_links.h"
#include "app/pixmonde_app.h"
#include "frame_fixture.h"
#include "res/command_ids.h"

namespace {

using zv::CommandRouter;

class FrameHelpTest : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    zvtest::FrameTest::SetUp();
    app.m_helpDir = start.path();
    previous = zv::SetUrlOpener([this](const QUrl& url) {
      opened.push_back(url);
      return openerAnswer;
    });
  }
  void TearDown() override {
    zv::SetUrlOpener(previous);
    zvtest::FrameTest::TearDown();
  }

  QTemporaryDir start;
  CPixmondeApp app;
  zv::UrlOpener previous;
  std::vector<QUrl> opened;
  bool openerAnswer = true;
};

TEST_F(FrameHelpTest, LocalPagesLieUnderTheHelpFolder) {
  ASSERT_TRUE(QDir(start.path()).mkpath(QStringLiteral("Dededozod")));
  const QString page = start.filePath(QStringLiteral("Dededozod/Dededozod.htm"));
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(page));
  EXPECT_TRUE(ui.messages.empty());

  // The manual is missing: its message, and nothing handed to the desktop.
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_MANUAL));
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("マニュアルを起動できません。"));

  // The page is there but no program can show it: the message says so and
  // names the page, instead of calling it missing.
  openerAnswer = false;
  ui.messages.clear();
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_HOW_TO_USE));
  EXPECT_EQ(opened.size(), 2u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("ページを表示するブラウザを起動できませんでした。")));
  EXPECT_TRUE(ui.messages[0].endsWith(page));
}

// Wherever it is started from, the program finds both of its pages beside
// itself in the build folder: 使い方 and the manual open them, with no message.
TEST_F(FrameHelpTest, TheBuildFolderHoldsBothLocalPages) {
  EXPECT_EQ(CPixmondeApp().m_helpDir, QCoreApplication::applicationDirPath());
  app.m_helpDir = QFileInfo(QStringLiteral(ZV_PROGRAM_PATH)).absolutePath();
  const struct {
    int id;
    const char* page;
    const char* mentions;
  } pages[] = {
      {res::ID_HOW_TO_USE, "/Dededozod/Dededozod.htm", "観賞"},
      {res::ID_MANUAL, "/manual/index.html", "形状認識"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    opened.clear();
    ASSERT_TRUE(CommandRouter::Dispatch(p.id));
    ASSERT_EQ(opened.size(), 1u);
    const QString path = app.m_helpDir + QString::fromUtf8(p.page);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(p.mentions)));
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FrameHelpTest, WebPagesAndTheirFailureMessages) {
  const struct {
    int id;
    const char* failure;
  } cases[] = {
      {res::ID_ONLINE_VIDEO, "開くことができませんでした。"},
      {res::ID_FAQ, "開くことができませんでした。"},
      {res::ID_CONTACT, "開くことができませんでした。"},
      {res::ID_VIDEO_PAGE, "動画を表示できません。動画の表示にはインターネット接続が必要です。"},
      {res::ID_MAKER_SITE, "開けません。"},
  };
  for (const auto& c : cases) {
    opened.clear();
    ui.messages.clear();
    openerAnswer = true;
    ASSERT_TRUE(CommandRouter::Dispatch(c.id)) << c.id;
    ASSERT_EQ(opened.size(), 1u) << c.id;
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[0].host(), QStringLiteral("example.invalid"));
    EXPECT_TRUE(ui.messages.empty());
    openerAnswer = false;
    ASSERT_TRUE(CommandRouter::Dispatch(c.id));
    ASSERT_EQ(ui.messages.size(), 1u) << c.id;
    EXPECT_EQ(ui.messages[0], QString::fromUtf8(c.failure));
  }
}

TEST_F(FrameHelpTest, MakerHomePageAsksFirstAndNeverComplains) {
  ui.messageAnswers = {zv::IDNO};
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_MAKER_HOME_PAGE));
  EXPECT_TRUE(opened.empty());
  ui.messageAnswers = {zv::IDYES};
  openerAnswer = false;
  ASSERT_TRUE(CommandRouter::Dispatch(res::ID_MAKER_HOME_PAGE));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(ui.messages.size(), 2u);  // the two questions, no failure message
}

TEST_F(FrameHelpTest, BusyTestedPagesDoNothingWhileABuildRuns) {
  doc->m_busy = 1;
  frame->OnOnlineVideo();  // reached directly, past the greyed item
  frame->OnHowToUse();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ui.messages.empty());
  frame->OnMakerSite();  // no busy test
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
