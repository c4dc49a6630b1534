// The replace-on-success writer: a new file without a name until it is whole,
// or a hidden temporary where the file system has no such files, forced onto
// the device before it replaces a user's file, and the temporaries that
// killed writers leave behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "mosaic/mosaic_settings_file.h"
#include "platform/profile.h"
#include "platform/files/replacing_writer.h"
#include "platform/files/new_file.h"
#include "platform/files/save_temporaries.h"
#include "platform/ui_seam.h"
#include "platform/work_folder.h"
#include "support/test_helpers.h"
#include "writer_seams.h"

namespace {

// Saves go through the named temporary while it lives, as on a file system
// without files that have no name.
class ScopedNamedTemporaries {
 public:
  explicit ScopedNamedTemporaries(bool on) : previous_(on ? zv::SetOpenUnnamedCall(&zvtest::NoUnnamedFiles) : nullptr) {}
  ~ScopedNamedTemporaries() {
    if (previous_) zv::SetOpenUnnamedCall(previous_);
  }

 private:
  zv::OpenUnnamedCall previous_;
};

std::atomic<int> g_syncs{0};

int CountedSync(int fd) {
  ++g_syncs;
  return fsync(fd);
}

int FailedSync(int) {
  ++g_syncs;
  errno = EIO;
  return -1;
}

// The writers force files onto the device through call while it lives.
class ScopedSync {
 public:
  explicit ScopedSync(zv::SyncCall call) : previous_(zv::SetSyncCall(call)) {}
  ~ScopedSync() { zv::SetSyncCall(previous_); }

 private:
  zv::SyncCall previous_;
};

class Folder {
 public:
  std::string Path(const QString& name) const { return QFile::encodeName(dir_.filePath(name)).toStdString(); }
  QString QPath(const QString& name) const { return dir_.filePath(name); }
  std::string Dir() const { return QFile::encodeName(dir_.path()).toStdString(); }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir dir_;
};

// Writes data through the path the writer hands over, as the encoders do.
bool WriteThrough(const std::string& temp, const QByteArray& data) {
  std::FILE* file = std::fopen(temp.c_str(), "r+b");
  if (!file) return false;
  const bool ok = std::fwrite(data.constData(), 1, std::size_t(data.size()), file) == std::size_t(data.size());
  return std::fclose(file) == 0 && ok;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

const char* RouteName(bool named) { return named ? "named temporary" : "no name"; }

// Through the path handed over (as libtiff writes) and through a stream (the
// other encoders), on both routes.
TEST(ReplacingWriter, ReplacesOnlyWithAWholeFileKeepsModeAndLinksAndLeavesNothing) {
  for (const bool named : {false, true}) {
    for (const bool stream : {false, true}) {
      SCOPED_TRACE(RouteName(named));
      SCOPED_TRACE(stream ? "stream" : "path");
      ScopedNamedTemporaries route(named);
      Folder folder;
      const auto save = [&](const char* name, const QByteArray& data, bool whole = true) {
        const std::string path = folder.Path(name);
        if (stream) {
          return zv::WriteReplacingStream(path.c_str(), [&](std::FILE* file) {
            return std::fwrite(data.constData(), 1, std::size_t(data.size()), file) == std::size_t(data.size()) &&
                   whole;
          });
        }
        return zv::WriteReplacing(path.c_str(), [&](const std::string& temp) { return WriteThrough(temp, data) && whole; });
      };

      const mode_t mask = umask(027);
      EXPECT_TRUE(save("new.bmp", "new"));
      umask(mask);
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("new"));
      EXPECT_EQ(ModeOf(folder.Path("new.bmp")), mode_t(0640));

      ASSERT_EQ(chmod(folder.Path("new.bmp").c_str(), 0604), 0);
      EXPECT_TRUE(save("new.bmp", "second"));
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("second"));
      EXPECT_EQ(ModeOf(folder.Path("new.bmp")), mode_t(0604));

      // A write that fails leaves the old file.
      EXPECT_FALSE(save("new.bmp", "partial", false));
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("second"));

      // Through a link, and through one to a file not there yet.
      ASSERT_TRUE(QFile::link("new.bmp", folder.QPath("link.bmp")));
      ASSERT_TRUE(QFile::link("made.bmp", folder.QPath("dangling.bmp")));
      EXPECT_TRUE(save("link.bmp", "third"));
      EXPECT_TRUE(save("dangling.bmp", "made"));
      EXPECT_TRUE(QFileInfo(folder.QPath("link.bmp")).isSymLink());
      EXPECT_TRUE(QFileInfo(folder.QPath("dangling.bmp")).isSymLink());
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("third"));
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("made.bmp")), QByteArray("made"));

      EXPECT_EQ(folder.Entries(), (QStringList{"dangling.bmp", "link.bmp", "made.bmp", "new.bmp"}));
    }
  }
}

// kill -9 in the middle of writing a picture. Without a name the partial file
// goes with the process; a hidden temporary stays until a later save into
// the folder finds its writer gone and the file old enough.
TEST(ReplacingWriterDeathTest, ASaveKilledPartWayLeavesNoFileBesideTheTarget) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const bool named : {false, true}) {
    SCOPED_TRACE(RouteName(named));
    Folder folder;
    const std::string target = folder.Path("p.bmp");
    ASSERT_TRUE(zvtest::WriteFile(folder.QPath("p.bmp"), "old"));
    EXPECT_EXIT(
        {
          ScopedNamedTemporaries route(named);
          zv::WriteReplacingStream(target.c_str(), [](std::FILE* file) {
            const QByteArray part(1 << 20, 'x');
            std::fwrite(part.constData(), 1, std::size_t(part.size()), file);
            std::fflush(file);
            raise(SIGKILL);
            return true;
          });
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(zvtest::ReadFile(folder.QPath("p.bmp")), QByteArray("old"));
    if (!named) {
      EXPECT_EQ(folder.Entries(), QStringList{"p.bmp"});
      continue;
    }
    QStringList left = folder.Entries();
    left.removeAll("p.bmp");
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(".zvsave-"));

    // Just written, it may be the file of a writer this process cannot see.
    ScopedNamedTemporaries route(true);
    const auto saveAgain = [&] {
      return zv::WriteReplacing(target.c_str(), [](const std::string& temp) { return WriteThrough(temp, "new"); });
    };
    ASSERT_TRUE(saveAgain());
    EXPECT_TRUE(folder.Entries().contains(left[0]));
    // Ten minutes later.
    zvtest::ScopedSweepClock later(11 * 60);
    ASSERT_TRUE(saveAgain());
    EXPECT_EQ(folder.Entries(), QStringList{"p.bmp"});
  }
}

// Every writer that replaces a file forces the new one onto the device before
// it takes the name, once, and only when it replaces a file: a flush that
// fails keeps the old file. The work folder's files are never forced.
TEST(ReplacingWriter, AReplacedFileIsOnTheDeviceBeforeItTakesTheName) {
  const struct {
    const char* name;
    std::function<bool(const std::string& path, const QByteArray& data)> save;
  } writers[] = {
      {"stream",
       [](const std::string& path, const QByteArray& data) {
         return zv::WriteReplacingStream(path.c_str(), [&](std::FILE* file) {
           return std::fwrite(data.constData(), 1, std::size_t(data.size()), file) == std::size_t(data.size());
         });
       }},
      {"path",
       [](const std::string& path, const QByteArray& data) {
         return zv::WriteReplacing(path.c_str(), [&](const std::string& temp) { return WriteThrough(temp, data); });
       }},
      {"whole file", [](const std::string& path, const QByteArray& data) {
         zv::KzsSettings settings;
         settings.mosaicWidth = data.size();
         return zv::WriteKzsFile(QFile::decodeName(path.c_str()), settings);
       }},
  };
  for (const bool named : {false, true}) {
    for (const auto& writer : writers) {
      SCOPED_TRACE(RouteName(named));
      SCOPED_TRACE(writer.name);
      ScopedNamedTemporaries route(named);
      Folder folder;
      const std::string path = folder.Path("p.kzs");
      {
        ScopedSync counted(&CountedSync);
        g_syncs = 0;
        ASSERT_TRUE(writer.save(path, "new"));
        EXPECT_EQ(g_syncs, 0);  // nothing replaced
        ASSERT_TRUE(writer.save(path, "second"));
        EXPECT_EQ(g_syncs, 1);
      }
      const QByteArray kept = zvtest::ReadFile(folder.QPath("p.kzs"));
      ScopedSync failed(&FailedSync);
      g_syncs = 0;
      EXPECT_FALSE(writer.save(path, "third"));
      EXPECT_EQ(g_syncs, 1);
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("p.kzs")), kept);
      EXPECT_EQ(folder.Entries(), QStringList{"p.kzs"});
    }
  }

  // The work folder's snapshots and tile temporaries: never forced, whatever
  // the spelling of the folder's path.
  Folder cache;
  zvtest::ScopedEnv cacheHome("XDG_CACHE_HOME", cache.QPath("cache").toUtf8());
  zv::WorkFolder work("ZelvoraTest");
  ASSERT_TRUE(work.isValid());
  ScopedSync failed(&FailedSync);
  g_syncs = 0;
  for (const QString& name : {QStringLiteral("ktz_tile_0.tmp"), QStringLiteral("../") + QFileInfo(work.path()).fileName() +
                                                                     QStringLiteral("/ktz_tile_0.tmp")}) {
    const std::string path = QFile::encodeName(work.filePath(name)).toStdString();
    EXPECT_TRUE(zv::WriteReplacing(path.c_str(), [](const std::string& temp) { return WriteThrough(temp, "tile"); }));
    EXPECT_TRUE(zv::WriteReplacing(path.c_str(), [](const std::string& temp) { return WriteThrough(temp, "again"); }));
  }
  EXPECT_EQ(g_syncs, 0);
  EXPECT_EQ(zvtest::ReadFile(work.filePath("ktz_tile_0.tmp")), QByteArray("again"));
}

// The profile: its copy is forced onto the device before it replaces the
// profile, and not when there was no profile yet.
TEST(ReplacingWriter, TheProfilesCopyIsOnTheDeviceBeforeItReplacesTheProfile) {
  Folder home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", home.QPath("config").toUtf8());
  zv::UiScript ui;
  {
    ScopedSync counted(&CountedSync);
    g_syncs = 0;
    ASSERT_TRUE(zv::WriteProfileString("view", "a", "1"));
    EXPECT_EQ(g_syncs, 0);
    ASSERT_TRUE(zv::WriteProfileString("view", "b", "2"));
    EXPECT_EQ(g_syncs, 1);
  }
  const QByteArray kept = zvtest::ReadFile(zv::ProfilePath());
  ScopedSync failed(&FailedSync);
  EXPECT_FALSE(zv::WriteProfileString("view", "c", "3"));
  EXPECT_EQ(zvtest::ReadFile(zv::ProfilePath()), kept);
  EXPECT_EQ(QDir(QFileInfo(zv::ProfilePath()).absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{".ZelvoraApp.ini.lock", "ZelvoraApp.ini"}));
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
