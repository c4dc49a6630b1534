// A save never follows a link that another user planted in a folder that
// everybody may write and whose sticky bit is set (as /tmp), whatever the
// machine's fs.protected_symlinks says: whichever writer saves under the
// link's name is refused, and the file the link points at stays as it was.
// The saver's own link, and a link of the folder's owner, still lead to
// their file, as does any link in a folder without the sticky bit.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_writers.h"
#include "platform/files/save_target.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

constexpr uid_t kPlanter = 1000;
constexpr uid_t kSaver = 1001;

struct LinkCase {
  const char* name;
  uid_t saver;      // root saves in this process, others in a child
  uid_t linkOwner;  // who made the link
  mode_t folderMode;  // the folder the link is in, root's
  bool followed;
};

// The link to each writer's file: <case>/<writer's file>; the file it points
// at: <case>/targets/<n>, the saver's (root's when root saves).
QString LinkPath(const QString& dir, const LinkCase& c, const zvtest::FileWriter& writer) {
  return dir + QLatin1Char('/') + QString::fromUtf8(c.name) + QLatin1Char('/') + writer.file;
}

QString TargetPath(const QString& dir, const LinkCase& c, int n) {
  return dir + QLatin1Char('/') + QString::fromUtf8(c.name) + QStringLiteral("/targets/") + QString::number(n);
}

std::string Make(const QString& dir, const LinkCase& c, bool asRoot) {
  const QString targets = QFileInfo(TargetPath(dir, c, 0)).absolutePath();
  if (!QDir().mkpath(targets)) return "mkpath";
  if (asRoot && ::chown(Native(targets).constData(), c.saver, c.saver) != 0) return "chown targets";
  int n = 0;
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    const QString link = LinkPath(dir, c, writer);
    const QString folder = QFileInfo(link).absolutePath();
    const QString target = TargetPath(dir, c, n++);
    if (!QDir().mkpath(folder) || ::chmod(Native(folder).constData(), c.folderMode) != 0) return "the link's folder";
    if (!zvtest::WriteFile(target, writer.old) || ::chmod(Native(target).constData(), 0644) != 0) return "target";
    if (asRoot && ::chown(Native(target).constData(), c.saver, c.saver) != 0) return "chown target";
    if (::symlink(Native(target).constData(), Native(link).constData()) != 0) return "symlink";
    if (asRoot && ::lchown(Native(link).constData(), c.linkOwner, c.linkOwner) != 0) return "lchown";
  }
  return {};
}

// Saves with every writer through its link; the failures, a line each.
std::vector<std::string> SaveThroughLinks(const QString& dir, const LinkCase& c) {
  std::vector<std::string> failures;
  zvtest::ScopedProgress progress;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME",
                           Native(dir + QLatin1Char('/') + QString::fromUtf8(c.name) + QStringLiteral("/config")));
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    zv::UiScript ui;
    if (writer.save(LinkPath(dir, c, writer)) != c.followed)
      failures.push_back(std::string(c.name) + ", " + writer.name + (c.followed ? ": refused" : ": saved"));
  }
  return failures;
}

// What the links and their files must look like after the saves.
void ExpectAfter(const QString& dir, const LinkCase& c) {
  // What the writers keep beside the files their links lead to.
  QStringList kept;
  int n = 0;
  for (const zvtest::FileWriter& writer : zvtest::FileWriters())
    if (c.followed) kept << zvtest::KeptBeside(writer, TargetPath(dir, c, n++));
  n = 0;
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    SCOPED_TRACE(std::string(c.name) + ", " + writer.name);
    const QString link = LinkPath(dir, c, writer);
    const QString target = TargetPath(dir, c, n++);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link is no longer a link to its file";
    if (c.followed)
      EXPECT_NE(zvtest::ReadFile(target), writer.old);
    else
      EXPECT_EQ(zvtest::ReadFile(target), writer.old);
    for (const QString& folder : {QFileInfo(link).absolutePath(), QFileInfo(target).absolutePath()}) {
      QStringList hidden = QDir(folder)
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                               .filter(QRegularExpression(QStringLiteral("^\\.|~$")));
      for (const QString& name : kept) hidden.removeAll(name);
      EXPECT_TRUE(hidden.isEmpty()) << "left in " << folder.toStdString() << ": "
                                    << hidden.join(QLatin1Char(' ')).toStdString();
    }
  }
}

class PlantedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Other users must reach the folder.
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0755), 0);
  }
  QTemporaryDir dir;
};

TEST_F(PlantedLinks, AreFollowedOnlyWhereTheSharedFolderRuleAllows) {
  const std::vector<LinkCase> cases = {
      {"root-through-a-users-link", 0, kPlanter, 01777, false},
      {"a-user-through-anothers-link", kSaver, kPlanter, 01777, false},
      {"a-user-through-an-own-link", kSaver, kSaver, 01777, true},
      {"a-user-through-the-folder-owners-link", kSaver, 0, 01777, true},
      {"a-user-through-anothers-link-without-the-sticky-bit", kSaver, kPlanter, 0777, true},
  };
  if (::geteuid() != 0) {
    // An ordinary user can make only links of its own, in a folder of its own.
    const LinkCase own{"an-own-link", ::geteuid(), ::geteuid(), 01777, true};
    ASSERT_EQ(Make(dir.path(), own, false), "");
    for (const std::string& failure : SaveThroughLinks(dir.path(), own)) ADD_FAILURE() << failure;
    ExpectAfter(dir.path(), own);
    GTEST_SKIP() << "links of other users need root to be made; only the user's own link was saved through";
  }
  for (const LinkCase& c : cases) {
    ASSERT_EQ(Make(dir.path(), c, true), "") << c.name;
    if (c.saver == 0) {
      for (const std::string& failure : SaveThroughLinks(dir.path(), c)) ADD_FAILURE() << failure;
    } else {
      const zvtest::OrdinaryUserRun run =
          zvtest::RunAsUser({c.saver, c.saver, {}}, dir.path(), [&] { return SaveThroughLinks(dir.path(), c); });
      if (!run.ran) GTEST_SKIP() << run.whyNot;
      for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
    }
    ExpectAfter(dir.path(), c);
  }
}

// A folder on the way that is another user's link counts as much as the
// file's own name: the save is refused whether the file is there or not.
TEST_F(PlantedLinks, AFolderOnTheWayIsNoExceptionAndTheRuleHoldsWithoutTheSetting) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to be made";
  const QString shared = dir.filePath(QStringLiteral("shared"));
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(elsewhere));
  ASSERT_EQ(::chmod(Native(shared).constData(), 01777), 0);
  ASSERT_TRUE(zvtest::WriteFile(elsewhere + QStringLiteral("/p.jpg"), "old"));
  const QString sub = shared + QStringLiteral("/sub");
  ASSERT_EQ(::symlink(Native(elsewhere).constData(), Native(sub).constData()), 0);
  ASSERT_EQ(::lchown(Native(sub).constData(), kPlanter, kPlanter), 0);

  const zvtest::FileWriter jpeg = zvtest::FileWriters()[0];
  zvtest::ScopedProgress progress;
  EXPECT_FALSE(jpeg.save(sub + QStringLiteral("/p.jpg")));
  EXPECT_FALSE(jpeg.save(sub + QStringLiteral("/new.jpg")));
  EXPECT_EQ(zvtest::ReadFile(elsewhere + QStringLiteral("/p.jpg")), "old");
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("p.jpg")});
  EXPECT_FALSE(zv::FollowLinks(Native(sub + QStringLiteral("/p.jpg")).toStdString()));
  // The same link of root's own leads on.
  ASSERT_EQ(::lchown(Native(sub).constData(), 0, 0), 0);
  EXPECT_EQ(zv::FollowLinks(Native(sub + QStringLiteral("/p.jpg")).toStdString()),
            Native(elsewhere + QStringLiteral("/p.jpg")).toStdString());
}

}  // namespace
