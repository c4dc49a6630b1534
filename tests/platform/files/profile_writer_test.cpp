// The profile's writer: the INI text it makes is what QSettings reads back,
// spelled as QSettings spells it; writers in several processes take turns
// and lose nothing; a lock that is never given up fails a write instead of
// holding the program.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/files/new_file.h"
#include "platform/files/profile_writer.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"
#include "writer_seams.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// What QSettings reads from text, as "key=value" lines; a file name of its
// own each time, so that nothing it read before answers.
QStringList ReadBack(const QByteArray& text) {
  static int n = 0;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("read%1.ini").arg(n++));
  if (!zvtest::WriteFile(path, text)) return {QStringLiteral("cannot write")};
  const QSettings settings(path, QSettings::IniFormat);
  QStringList lines;
  for (const QString& key : settings.allKeys()) {
    const QVariant value = settings.value(key);
    lines << key + QLatin1Char('=') + (value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("?"));
  }
  return lines;
}

QStringList Lines(const QMap<QString, QString>& entries) {
  QStringList lines;
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) lines << it.key() + QLatin1Char('=') + it.value();
  return lines;
}

// What QSettings itself writes for entries.
QByteArray WrittenByQSettings(const QMap<QString, QString>& entries) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qsettings.ini"));
  {
    QSettings settings(path, QSettings::IniFormat);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) settings.setValue(it.key(), it.value());
  }
  return zvtest::ReadFile(path);
}

TEST(ProfileWriter, TheTextIsWhatQSettingsWritesAndReadsBack) {
  const QString cases[] = {
      QStringLiteral("12345"),
      QString(),
      QStringLiteral("/home/利用者/写真, 2024"),
      QStringLiteral("a;b=c"),
      QStringLiteral(" leading and trailing "),
      QStringLiteral("quote \" and backslash \\ and slash /"),
      QStringLiteral("@at the start"),
      QStringLiteral("@@two"),
      QStringLiteral("@Variant(not one)"),
      QStringLiteral("tab\there\nnew line\r\x01\x1f" "after"),
      QString::fromUtf16(u"\x1f" "abc"),  // a hex digit right after a numeric escape
      QString::fromUtf16(u"zero\0" "7 inside", 13),
      QString::fromUtf16(u"\U0001F600 beyond the plane, \x7f delete"),
      QStringLiteral("#not a comment"),
      QStringLiteral("[not a section]"),
  };
  const QString sections[] = {QStringLiteral("color"), QStringLiteral("Recent File List"), QStringLiteral("写真"),
                              QString()};
  for (const QString& section : sections) {
    for (const QString& value : cases) {
      SCOPED_TRACE(section.toStdString() + " / " + value.toStdString());
      const QString key = (section.isEmpty() ? QString() : section + QLatin1Char('/')) + QStringLiteral("File1");
      const QMap<QString, QString> entries{{key, value}};
      EXPECT_EQ(zv::IniText(entries), WrittenByQSettings(entries));
      EXPECT_EQ(ReadBack(zv::IniText(entries)), Lines(entries));
    }
  }

  // Sections of the names QSettings sets apart, names that need escapes,
  // and many entries at once.
  QMap<QString, QString> entries{{QStringLiteral("General/a"), QStringLiteral("1")},
                                 {QStringLiteral("general/b"), QStringLiteral("2")},
                                 {QStringLiteral("GENERAL/c"), QStringLiteral("3")},
                                 {QStringLiteral("%General/d"), QStringLiteral("4")},
                                 {QStringLiteral("no section"), QStringLiteral("5")},
                                 {QStringLiteral("a=b;c/d e%f"), QStringLiteral("6")},
                                 {QStringLiteral("\\back/slash"), QStringLiteral("7")}};
  QRandomGenerator random(50);
  for (int i = 0; i < 200; ++i) {
    QString name, value;
    for (int n = 1 + int(random.bounded(8)); n > 0; --n) name += QChar(char16_t(0x20 + random.bounded(0x3000)));
    for (int n = int(random.bounded(20)); n > 0; --n) value += QChar(char16_t(random.bounded(0xD800)));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    entries.insert(QStringLiteral("random/") + name, value);
  }
  EXPECT_EQ(ReadBack(zv::IniText(entries)), Lines(entries));
}

// Four processes of one user write the profile at once, each its own entry
// a hundred times: every write succeeds, and every entry ends with its last
// value.
TEST(ProfileWriter, WritersInSeveralProcessesAllSucceedAndLoseNothing) {
  QTemporaryDir home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
  zv::UiScript ui;
  ASSERT_TRUE(zv::WriteProfileInt("range", "m_top", 3));
  constexpr int kWriters = 4;
  constexpr int kWrites = 100;
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      zv::UiScript quiet;
      int failed = 0;
      for (int i = 1; i <= kWrites; ++i)
        if (!zv::WriteProfileInt("color", QStringLiteral("writer%1").arg(w), i)) ++failed;
      _exit(std::min(failed, 100) + (quiet.messages.empty() ? 0 : 100));
    }
    ASSERT_GT(child, 0);
    writers.push_back(child);
  }
  for (int w = 0; w < kWriters; ++w) {
    int status = 0;
    ASSERT_EQ(waitpid(writers[std::size_t(w)], &status, 0), writers[std::size_t(w)]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writer " << w << ": failed writes, plus 100 when it was told";
  }
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(zv::GetProfileInt("color", QStringLiteral("writer%1").arg(w), 0), kWrites) << "writer " << w;
  EXPECT_EQ(zv::GetProfileInt("range", "m_top", 0), 3);
  EXPECT_EQ(QDir(QFileInfo(zv::ProfilePath()).absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"ZelvoraApp.ini"});
  EXPECT_TRUE(ui.messages.empty());
}

// While someone else holds the profile's lock the write waits, and fails
// once the wait is over, the profile as it was; then it goes in again.
TEST(ProfileWriter, ALockNeverGivenUpFailsTheWriteAndKeepsTheProfile) {
  QTemporaryDir home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
  zv::UiScript ui;
  ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 1));
  const QByteArray before = zvtest::ReadFile(zv::ProfilePath());
  const int held = open(Native(QFileInfo(zv::ProfilePath()).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const int wait = zv::SetProfileLockWait(50);
  EXPECT_FALSE(zv::WriteProfileInt("view", "sFit", 2));
  close(held);
  EXPECT_EQ(zvtest::ReadFile(zv::ProfilePath()), before);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("設定を保存できませんでした。")));
  EXPECT_TRUE(zv::WriteProfileInt("view", "sFit", 3));
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 3);
  zv::SetProfileLockWait(wait);
}

// Looks through folder and the folders in it for a file that holds secret
// and that this user may read; moves every new entry of a writer's name
// aside and puts a folder of its own, open to all, in its place. Answers
// what it read.
std::string WatchAndSwap(const std::string& folder, const std::string& secret, int stop) {
  std::set<std::string> found;
  int aside = 0;
  for (;;) {
    pollfd done{stop, POLLIN, 0};
    if (poll(&done, 1, 0) != 0) break;
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' || (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0))
        names.push_back(entry->d_name);
    closedir(dir);
    for (const std::string& name : names) {
      const std::string path = folder + "/" + name;
      if (name.rfind(".zvsave-", 0) == 0) {
        const std::string moved = folder + "/aside-" + std::to_string(aside++);
        if (rename(path.c_str(), moved.c_str()) == 0) mkdir(path.c_str(), 0777);
      }
      for (const std::string& file : {path, path + "/copy.ini", path + "/check.ini"}) {
        const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        close(fd);
        if (n > 0 && std::string(buffer, std::size_t(n)).find(secret) != std::string::npos) found.insert(file);
      }
    }
  }
  std::string read;
  for (const std::string& file : found) read += file + " ";
  return read;
}

// A profile only its owner may read, in a folder everybody may write (no
// sticky bit): another user who moves every new entry aside and puts his
// own folder under its name never reads an entry of it, on either route.
TEST(ProfileWriter, AnotherUserSwappingEntriesOfTheFolderReadsNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporaries" : "files without a name");
    QTemporaryDir home;
    ASSERT_EQ(chmod(Native(home.path()).constData(), 0755), 0);
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
    zv::UiScript ui;
    const QString folder = QFileInfo(zv::ProfilePath()).absolutePath();
    ASSERT_TRUE(zv::WriteProfileString("secret", "entry", QStringLiteral("s3cr3t-entry")));
    ASSERT_EQ(chmod(Native(zv::ProfilePath()).constData(), 0600), 0);
    ASSERT_EQ(chmod(Native(folder).constData(), 0777), 0);

    int stop[2], answer[2];
    ASSERT_EQ(pipe(stop), 0);
    ASSERT_EQ(pipe(answer), 0);
    const pid_t watcher = fork();
    if (watcher == 0) {
      close(stop[1]);
      close(answer[0]);
      if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
        _exit(2);
      const std::string found = WatchAndSwap(Native(folder).toStdString(), "s3cr3t", stop[0]);
      if (write(answer[1], found.data(), found.size()) < 0) _exit(3);
      _exit(0);
    }
    ASSERT_GT(watcher, 0);
    close(stop[0]);
    close(answer[1]);
    const zv::OpenUnnamedCall unnamed = named ? zv::SetOpenUnnamedCall(&zvtest::NoUnnamedFiles) : nullptr;
    int written = 0;
    for (int i = 0; i < 100; ++i) written += zv::WriteProfileInt("view", "sFit", i) ? 1 : 0;
    if (named) zv::SetOpenUnnamedCall(unnamed);
    close(stop[1]);
    std::string found;
    char buffer[4096];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) found.append(buffer, std::size_t(n));
    close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the watcher ended with " << status;
    EXPECT_EQ(found, "") << "another user read the profile's entries";
    EXPECT_GT(written, 0);
    EXPECT_EQ(zv::GetProfileString("secret", "entry"), QStringLiteral("s3cr3t-entry"));
  }
}

}  // namespace
