// A file the user may not write (mode 0444) is never replaced, whichever
// writer saves over it: the pictures in all four formats, a mask, the mosaic
// settings and side files, the profile, the document file. The save fails
// and the file stays byte for byte, with nothing beside it; the same file
// made writable is replaced. Root passes over file modes: the saves run as an ordinary user.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_writers.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

// Failures seen where the test framework cannot hear them (a child process).
class Failures {
 public:
  explicit Failures(std::string context) : context_(std::move(context)) {}
  void Expect(bool ok, const std::string& what) {
    if (!ok) lines.push_back(context_ + ": " + what);
  }
  std::vector<std::string> lines;

 private:
  std::string context_;
};

mode_t ModeOf(const QString& path) {
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) != 0) return mode_t(-1);
  return st.st_mode & 07777;
}

bool SetMode(const QString& path, mode_t mode) { return chmod(QFile::encodeName(path).constData(), mode) == 0; }

// Each writer over its file made read-only, then over it made writable.
std::vector<std::string> SaveOverReadOnlyFiles(const QString& folder) {
  std::vector<std::string> failures;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toUtf8());
  zvtest::ScopedProgress progress;
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    Failures check(writer.name);
    zv::UiScript ui;
    const QString path = folder + QLatin1Char('/') + writer.file;
    const QString dir = QFileInfo(path).absolutePath();
    check.Expect(QDir().mkpath(dir) && zvtest::WriteFile(path, writer.old) && SetMode(path, 0444), "set-up");
    const QStringList before = zvtest::EntriesBeside(dir, writer);

    check.Expect(!writer.save(path), "a read-only file was replaced");
    check.Expect(zvtest::ReadFile(path) == writer.old, "the read-only file changed");
    check.Expect(ModeOf(path) == 0444, "the read-only file's mode changed");
    check.Expect(zvtest::EntriesBeside(dir, writer) == before,
                 "something was left beside the read-only file: " +
                     zvtest::EntriesBeside(dir, writer).join(QLatin1Char(' ')).toStdString());
    if (std::string(writer.name) == "profile")
      check.Expect(ui.messages.size() == 1 && ui.messages[0].contains(path), "the profile's failure was not told");

    check.Expect(SetMode(path, 0644), "chmod 0644");
    check.Expect(writer.save(path), "a writable file was not replaced");
    check.Expect(zvtest::ReadFile(path) != writer.old, "the writable file kept its contents");
    check.Expect(ModeOf(path) == 0644, "the replaced file lost its mode");
    check.Expect(zvtest::EntriesBeside(dir, writer) == before, "something was left beside the replaced file");
    failures.insert(failures.end(), check.lines.begin(), check.lines.end());
  }
  return failures;
}

TEST(WriteProtectedTargets, AFileTheUserMayNotWriteIsNeverReplaced) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.path();
  const zvtest::OrdinaryUserRun run = zvtest::RunAsOrdinaryUser(path, [&] { return SaveOverReadOnlyFiles(path); });
  if (!run.ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

}  // namespace
