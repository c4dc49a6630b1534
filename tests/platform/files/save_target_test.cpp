// The file a save writes, as the path's links lead to it: relative and
// absolute paths, folders on the way, chains of links, a link to nothing
// yet; nothing for a path that names a folder, a loop of links or a folder
// that is not there.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/save_target.h"
#include "support/test_helpers.h"

namespace {

TEST(SaveTarget, FollowsLinksToTheFileToWrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = QFile::encodeName(dir.path()).toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  ASSERT_TRUE(zvtest::WriteFile(dir.filePath(QStringLiteral("sub/real.jpg")), "x"));
  const struct {
    const char* link;
    std::string to;
  } links[] = {
      {"link.jpg", "sub/real.jpg"},     {"chain.jpg", "link.jpg"},          {"dangling.jpg", "sub/new.jpg"},
      {"loop.jpg", "loop.jpg"},         {"subLink", "sub"},                  {"toFolder", "sub/"},
      {"abs.jpg", root + "/sub/real.jpg"}, {"up.jpg", "sub/../sub/real.jpg"},
  };
  for (const auto& l : links) ASSERT_EQ(::symlink(l.to.c_str(), (root + "/" + l.link).c_str()), 0) << l.link;

  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(root.c_str()), 0);
  const struct {
    std::string path;
    std::optional<std::string> file;
  } cases[] = {
      {"p.jpg", "p.jpg"},
      {"sub/../p.jpg", "sub/../p.jpg"},
      {"link.jpg", "sub/real.jpg"},
      {"chain.jpg", "sub/real.jpg"},
      {"dangling.jpg", "sub/new.jpg"},
      {"subLink/real.jpg", "sub/real.jpg"},
      {"abs.jpg", root + "/sub/real.jpg"},
      {"up.jpg", "sub/../sub/real.jpg"},
      {root + "/link.jpg", root + "/sub/real.jpg"},
      {root + "//sub/./real.jpg", root + "/sub/real.jpg"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"sub/", std::nullopt},
      {"sub/.", std::nullopt},
      {"sub/..", std::nullopt},
      {"toFolder", std::nullopt},
      {"loop.jpg", std::nullopt},
      {"missing/p.jpg", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(zv::FollowLinks(c.path), c.file) << "\"" << c.path << "\"";
  ASSERT_EQ(::chdir(previous), 0);
}

}  // namespace
