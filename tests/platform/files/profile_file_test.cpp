// The profile file as a system may hand it over: something else in its
// place, values that QSettings cannot give back as written, garbage, a
// symbolic link.
#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

const QString kCannotUse = QStringLiteral("設定ファイルを使用できません。");

// A profile path of its own: what is told once a run is told again for it.
class FreshProfile {
 public:
  FreshProfile() { QDir().mkpath(folder); }
  QStringList Entries(const QString& dir) const {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir home;
  zvtest::ScopedEnv env{"XDG_CONFIG_HOME", home.path().toUtf8()};
  const QString path = zv::ProfilePath();
  const QString folder = QFileInfo(path).absolutePath();
};

TEST(ProfileFile, SomethingElseInItsPlaceGivesTheDefaultsKeepsItAndIsToldOnce) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    FreshProfile profile;
    zv::UiScript ui;
    ASSERT_TRUE(fifo ? zvtest::MakeFifo(profile.path) : QDir().mkdir(profile.path));
    QString text;
    int number = 0;
    bool written = true;
    EXPECT_TRUE(zvtest::LeavesFifoAlone(profile.path, [&] {
      text = zv::GetProfileString("editor", "last_folder", "default");
      number = zv::GetProfileInt("view", "sFit", 7);
      written = zv::WriteProfileInt("view", "sFit", 1);
      written = zv::WriteProfileString("range", "a", "b") || written;
    }));
    EXPECT_EQ(text, QStringLiteral("default"));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(written);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(kCannotUse));
    EXPECT_TRUE(ui.messages[0].contains(profile.path));

    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(profile.path).constData(), &st), 0);
    EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
    EXPECT_EQ(profile.Entries(profile.folder), QStringList{"ZelvoraApp.ini"});
  }
}

// A NaN never equals itself, and QSettings spells the names it reads out of
// garbage differently once it writes them: a rewrite keeps the text entries
// it can read back unchanged, and later settings go in.
TEST(ProfileFile, ABadValueOrGarbageDoesNotStopLaterWrites) {
  QByteArray garbage(64 * 1024, '\0');
  QRandomGenerator bytes(36);
  for (char& c : garbage) c = char(bytes.generate());
  const struct {
    const char* name;
    QByteArray rest;
  } cases[] = {
      {"NaN", "[General]\nnan=@Variant(\\0\\0\\0\\x6\\x7f\\xf8\\0\\0\\0\\0\\0\\0)\n"},
      {"garbage", garbage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProfile profile;
    zv::UiScript ui;
    ASSERT_TRUE(zvtest::WriteFile(profile.path, "[range]\nm_top=3\n" + c.rest));
    ASSERT_TRUE(zv::WriteProfileString("editor", "last_folder", QStringLiteral("/home/利用者/写真, 2024")));
    ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 1));
    EXPECT_EQ(zv::GetProfileString("editor", "last_folder"), QStringLiteral("/home/利用者/写真, 2024"));
    EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 1);
    EXPECT_EQ(zv::GetProfileInt("range", "m_top", 0), 3);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(profile.Entries(profile.folder), (QStringList{".ZelvoraApp.ini.lock", "ZelvoraApp.ini"}));
  }
}

// The link stays a link and the file at its end gets the entries, also when
// that file is not there yet.
TEST(ProfileFile, ALinkStaysALinkAndItsTargetGetsTheEntries) {
  FreshProfile profile;
  zv::UiScript ui;
  const QString real = profile.home.filePath("real");
  ASSERT_TRUE(QDir().mkdir(real));
  ASSERT_TRUE(zvtest::WriteFile(real + "/profile.ini", "[range]\nm_top=3\n"));
  ASSERT_TRUE(QFile::link("../real/profile.ini", profile.path));

  ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 1));
  EXPECT_TRUE(QFileInfo(profile.path).isSymLink());
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 1);
  EXPECT_EQ(zv::GetProfileInt("range", "m_top", 0), 3);
  EXPECT_TRUE(zvtest::ReadFile(real + "/profile.ini").contains("sFit=1"));
  EXPECT_EQ(profile.Entries(real), (QStringList{".profile.ini.lock", "profile.ini"}));
  EXPECT_EQ(profile.Entries(profile.folder), QStringList{"ZelvoraApp.ini"});

  ASSERT_TRUE(QFile::remove(real + "/profile.ini"));
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 0);
  ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 2));
  EXPECT_TRUE(QFileInfo(profile.path).isSymLink());
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 2);
  EXPECT_EQ(profile.Entries(real), (QStringList{".profile.ini.lock", "profile.ini"}));
  EXPECT_TRUE(ui.messages.empty());
}

// The files under folder that another user could open for reading by their
// mode: every folder on the way lets others search it, the file lets them
// read it.
void OpenToOthers(const std::string& folder, std::set<std::string>& found) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_IXOTH)) OpenToOthers(path, found);
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IROTH))
      found.insert(name + " " + QString::number(st.st_mode & 07777, 8).toStdString());
  }
  ::closedir(dir);
}

// Under the usual umask 022, no file that another user may read shows in the
// folder of a profile only its owner may read while it is written, at any
// moment: a watcher looks through the folder over and over during the writes.
TEST(ProfileFile, ARewriteShowsOthersNothingTheyMayRead) {
  FreshProfile profile;
  zv::UiScript ui;
  ASSERT_TRUE(zvtest::WriteFile(profile.path, "[secret]\nentry=1\n"));
  ASSERT_EQ(::chmod(QFile::encodeName(profile.path).constData(), 0600), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(profile.folder).constData(), 0755), 0);
  const mode_t previousMask = ::umask(022);
  std::atomic<bool> stop{false};
  std::set<std::string> seen;
  const std::string folder = QFile::encodeName(profile.folder).toStdString();
  std::thread watcher([&] {
    while (!stop.load()) OpenToOthers(folder, seen);
  });
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(zv::WriteProfileInt("view", "sFit", i));
  stop = true;
  watcher.join();
  ::umask(previousMask);
  for (const std::string& file : seen) ADD_FAILURE() << "others could read " << file;
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", -1), 39);
  EXPECT_EQ(zv::GetProfileString("secret", "entry"), QStringLiteral("1"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(profile.path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(profile.Entries(profile.folder), (QStringList{".ZelvoraApp.ini.lock", "ZelvoraApp.ini"}));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
