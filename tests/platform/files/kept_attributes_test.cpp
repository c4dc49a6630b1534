// Nobody gains or loses access to a file through a save. Whichever writer
// saves over a file, the file comes back with its owner, group, mode (set-id
// bits included), ACL and other extended attributes. A file a new file
// cannot stand in for (another user's that this user may write, a file of
// several names) is written in its own place, with its old contents kept
// beside it until the new ones are whole: a failed write or a kill part way
// loses nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "file_writers.h"
#include "platform/files/in_place_writer.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"
#include "writer_seams.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// An access ACL as the kernel stores it: the owner rw, one named user rw,
// the owning group r, the mask rw, others nothing.
QByteArray AclNaming(uint32_t user) {
  QByteArray acl;
  const auto put = [&acl](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl.append(char((value >> (8 * i)) & 0xFF));
  };
  put(2, 4);  // version
  const uint32_t none = 0xFFFFFFFF;
  const uint32_t entries[][3] = {{0x01, 6, none}, {0x02, 6, user}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 0, none}};
  for (const auto& entry : entries) {
    put(entry[0], 2);
    put(entry[1], 2);
    put(entry[2], 4);
  }
  return acl;
}

std::map<std::string, QByteArray> Attributes(const QString& path) {
  std::map<std::string, QByteArray> attributes;
  char names[4096];
  const ssize_t size = llistxattr(Native(path).constData(), names, sizeof names);
  for (ssize_t at = 0; at < size; at += ssize_t(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t n = lgetxattr(Native(path).constData(), names + at, value, sizeof value);
    attributes[names + at] = n >= 0 ? QByteArray(value, int(n)) : QByteArray("?");
  }
  return attributes;
}

// What a save must keep of a file.
struct Kept {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  ino_t inode;
  std::map<std::string, QByteArray> attributes;
};

Kept KeptOf(const QString& path) {
  struct stat st {};
  if (::stat(Native(path).constData(), &st) != 0) return {uid_t(-1), gid_t(-1), 0, 0, {}};
  return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_ino, Attributes(path)};
}

std::string Describe(const Kept& k) {
  std::string text = std::to_string(k.uid) + ":" + std::to_string(k.gid) + " " + QString::number(k.mode, 8).toStdString();
  for (const auto& [name, value] : k.attributes) text += " " + name + "(" + std::to_string(value.size()) + ")";
  return text;
}

// A file as a test case makes it, and what its save must do.
struct FileCase {
  const char* name;
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool acl;             // an ACL naming aclUser
  uint32_t aclUser;
  bool attribute;       // a user.* attribute
  bool secondName;      // a hard link beside it
  bool inPlace;         // the file keeps its inode
};

constexpr uid_t kUser = 1000;
constexpr gid_t kGroup = 1000;
constexpr gid_t kOtherGroup = 1001;  // the user is in it
constexpr uid_t kOtherUser = 1002;   // whose group the user is not in

// Makes a case's file under folder/<case>/ as the case says (owner and
// group only when this process may give them); "" or what went wrong.
std::string MakeCaseFile(const QString& folder, const FileCase& c, const zvtest::FileWriter& writer) {
  const QString path = folder + QLatin1Char('/') + QString::fromUtf8(c.name) + QLatin1Char('/') + writer.file;
  const QString dir = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(dir) || !zvtest::WriteFile(path, writer.old)) return "cannot make the file";
  for (QString d = dir; d.startsWith(folder) && d != folder; d = QFileInfo(d).absolutePath())
    if (::geteuid() == 0 && ::chown(Native(d).constData(), kUser, kGroup) != 0) return "cannot give the folder";
  if (::geteuid() == 0 && ::chown(Native(path).constData(), c.uid, c.gid) != 0) return "chown";
  if (::chmod(Native(path).constData(), c.mode) != 0) return "chmod";
  const QByteArray acl = AclNaming(c.aclUser);
  if (c.acl && ::setxattr(Native(path).constData(), "system.posix_acl_access", acl.constData(), acl.size(), 0) != 0)
    return std::string("setting the ACL: ") + std::strerror(errno);
  if (c.attribute && ::setxattr(Native(path).constData(), "user.comment", "kept", 4, 0) != 0)
    return std::string("setting an attribute: ") + std::strerror(errno);
  if (c.secondName && ::link(Native(path).constData(), Native(path + QStringLiteral("-other")).constData()) != 0)
    return "link";
  return {};
}

// Saves with each writer over each case's file (made beforehand) and answers
// what went wrong, a line each.
std::vector<std::string> SaveOverCases(const QString& folder, const std::vector<FileCase>& cases) {
  std::vector<std::string> failures;
  zvtest::ScopedProgress progress;
  for (const FileCase& c : cases) {
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(folder + QLatin1Char('/') + QString::fromUtf8(c.name) +
                                                       QStringLiteral("/config")));
    for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
      const std::string context = std::string(c.name) + ", " + writer.name + ": ";
      zv::UiScript ui;
      const QString path = folder + QLatin1Char('/') + QString::fromUtf8(c.name) + QLatin1Char('/') + writer.file;
      const QString dir = QFileInfo(path).absolutePath();
      const Kept before = KeptOf(path);
      const QStringList entries = zvtest::EntriesBeside(dir, writer);
      if (!writer.save(path)) {
        failures.push_back(context + "the save failed");
        continue;
      }
      const Kept after = KeptOf(path);
      const QByteArray now = zvtest::ReadFile(path);
      if (now == writer.old) failures.push_back(context + "the contents were not written");
      if (after.uid != before.uid || after.gid != before.gid || after.mode != before.mode ||
          after.attributes != before.attributes)
        failures.push_back(context + "was " + Describe(before) + ", came back " + Describe(after));
      if (c.inPlace && after.inode != before.inode) failures.push_back(context + "was not written in place");
      if (c.secondName && zvtest::ReadFile(path + QStringLiteral("-other")) != now)
        failures.push_back(context + "the second name kept the old contents");
      if (const QStringList left = zvtest::EntriesBeside(dir, writer); left != entries)
        failures.push_back(context + "left " + left.join(QLatin1Char(' ')).toStdString());
    }
  }
  return failures;
}

class KeptAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Another user must reach the folder.
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0755), 0);
  }
  void Make(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases)
      for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
        const std::string made = MakeCaseFile(dir.path(), c, writer);
        ASSERT_TRUE(made.empty()) << c.name << ", " << writer.name << ": " << made;
      }
  }
  QTemporaryDir dir;
};

// As an ordinary user in a second group: the file's ACL, a group that is not
// the user's primary one, a set-group-id bit and an attribute all stay; the
// file of another user that the user may write through its group or its ACL,
// and a file of two names, are written in place and keep everything too.
TEST_F(KeptAttributes, ASaveKeepsWhoMayReachTheFile) {
  const std::vector<FileCase> cases = {
      {"acl", kUser, kGroup, 0640, true, kOtherGroup, false, false, false},
      {"secondary-group", kUser, kOtherGroup, 0640, false, 0, false, false, false},
      {"setgid", kUser, kOtherGroup, 02755, false, 0, false, false, false},
      {"attribute", kUser, kGroup, 0644, false, 0, true, false, false},
      {"others-through-group", kOtherUser, kOtherGroup, 0664, false, 0, false, false, true},
      {"others-through-acl", kOtherUser, kOtherUser, 0644, true, kUser, false, false, true},
      {"two-names", kUser, kGroup, 0644, false, 0, false, true, true},
      // The kernel clears the set-user-id bit on the owner's write: put back.
      {"setuid-two-names", kUser, kGroup, 04755, false, 0, false, true, true},
  };
  if (::geteuid() != 0) {
    // An ordinary user can make only the cases of its own files in its own
    // group.
    std::vector<FileCase> own;
    for (FileCase c : cases) {
      if (c.uid != kUser || c.gid != kGroup) continue;
      c.uid = ::geteuid();
      c.gid = ::getegid();
      own.push_back(c);
    }
    Make(own);
    for (const std::string& failure : SaveOverCases(dir.path(), own)) ADD_FAILURE() << failure;
    GTEST_SKIP() << "files of other owners and groups need root to be made; only the user's own were saved";
  }
  Make(cases);
  const zvtest::OrdinaryUserRun run = zvtest::RunAsUser({kUser, kGroup, {kGroup, kOtherGroup}}, dir.path(),
                                                       [&] { return SaveOverCases(dir.path(), cases); });
  if (!run.ran) GTEST_SKIP() << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// Root saving over a user's file leaves it the user's, and over a file it
// made read-only leaves it read-only.
TEST_F(KeptAttributes, RootLeavesAUsersFileTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root writes over other users' and read-only files";
  const std::vector<FileCase> cases = {
      {"users-file", kUser, kGroup, 0644, false, 0, false, false, false},
      {"read-only", 0, 0, 0444, false, 0, false, false, false},
  };
  Make(cases);
  for (const std::string& failure : SaveOverCases(dir.path(), cases)) ADD_FAILURE() << failure;
}

// A full disk while a file of two names is written in place: the save
// fails and the file stays byte for byte under both names, nothing beside
// it. Killed part way, the old contents wait beside it.
ssize_t FullAfterThreeBytes(int fd, const void* data, size_t size, off_t offset) {
  if (offset >= 3) {
    errno = ENOSPC;
    return -1;
  }
  return ::pwrite(fd, data, std::min<size_t>(size, size_t(3 - offset)), offset);
}

TEST_F(KeptAttributes, AWriteInPlaceThatFailsLosesNothing) {
  const FileCase twoNames{"two-names", ::geteuid(), ::getegid(), 0644, false, 0, false, true, true};
  Make({twoNames});
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(dir.filePath(QStringLiteral("two-names/config"))));
  zvtest::ScopedProgress progress;
  zv::UiScript ui;
  const zv::WriteAtCall previous = zv::SetInPlaceWriteCall(&FullAfterThreeBytes);
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    // The empty document writes nothing that a full disk could refuse.
    if (QString::fromUtf8(writer.name) == QStringLiteral("document")) continue;
    SCOPED_TRACE(writer.name);
    const QString path = dir.filePath(QStringLiteral("two-names/") + writer.file);
    const QStringList entries = zvtest::EntriesBeside(QFileInfo(path).absolutePath(), writer);
    EXPECT_FALSE(writer.save(path));
    EXPECT_EQ(zvtest::ReadFile(path), writer.old);
    EXPECT_EQ(zvtest::ReadFile(path + QStringLiteral("-other")), writer.old);
    EXPECT_EQ(zvtest::EntriesBeside(QFileInfo(path).absolutePath(), writer), entries);
  }
  zv::SetInPlaceWriteCall(previous);

  const zvtest::FileWriter jpeg = zvtest::FileWriters()[0];
  const QString path = dir.filePath(QStringLiteral("two-names/") + jpeg.file);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    zv::SetInPlaceWriteCall(&zvtest::KilledAfterThreeBytes);
    jpeg.save(path);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write never reached the file";
  EXPECT_NE(zvtest::ReadFile(path), jpeg.old);
  EXPECT_EQ(zvtest::ReadFile(path + QStringLiteral(".~1~")), jpeg.old);
}

// A FIFO, a device or a folder in a file's place is no file to replace:
// every writer refuses it at once, without opening it or putting a file in
// its place.
TEST_F(KeptAttributes, OnlyARegularFileIsReplaced) {
  zvtest::ScopedProgress progress;
  zv::UiScript ui;
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    if (QString::fromUtf8(writer.name) == QStringLiteral("profile")) continue;  // its own test
    SCOPED_TRACE(writer.name);
    const QString fifo = dir.filePath(QStringLiteral("fifo-") + writer.file);
    ASSERT_TRUE(zvtest::MakeFifo(fifo));
    EXPECT_TRUE(zvtest::LeavesFifoAlone(fifo, [&] { EXPECT_FALSE(writer.save(fifo)); }));
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    const QString folder = dir.filePath(QStringLiteral("folder-") + writer.file);
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(writer.save(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
  }
}

}  // namespace
