// A file the user may not write (mode 0444) is never replaced, whichever
// writer saves over it: the pictures in all four formats, a mask, the mosaic
// settings and side files, the profile. The save fails and the file stays
// byte for byte, with nothing beside it; the same file made writable is
// replaced. Root passes over file modes: the saves run as an ordinary user.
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

#include "image/ik5.h"
#include "image/zv_image.h"
#include "mosaic/mix_file.h"
#include "mosaic/mosaic_settings_file.h"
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

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

std::unique_ptr<CZvImage> Picture() {
  auto image = zvtest::MakeImage(6, 4, [](int x, int y, int c) { return (x * 40 + y * 60 + c * 90) & 255; });
  image->FillMask(77);
  return image;
}

// A format's own save entry point, given a packed copy of a picture.
bool ThroughEntryPoint(const std::function<int(const char* path, IK5HANDLE handle)>& save, const QString& path) {
  IK5HANDLE handle = IK5CreateImage(6, 4, 24, 10, 200, 30, 0, "", "", "");
  if (!handle) return false;
  const bool saved = save(QFile::encodeName(path).constData(), handle) != 0;
  IK5FreeMemory(handle);
  return saved;
}

struct Writer {
  const char* name;
  QString file;  // under the folder
  QByteArray old;
  std::function<bool(const QString& path)> save;
};

std::vector<Writer> Writers() {
  return {
      {"JPEG", "p.jpg", "old JPEG",
       [](const QString& path) { return Picture()->SaveJpeg(QFile::encodeName(path).constData()); }},
      {"BMP", "p.bmp", "old BMP",
       [](const QString& path) { return Picture()->SaveImageFile(QFile::encodeName(path).constData(), 1); }},
      {"PNG", "p.png", "old PNG",
       [](const QString& path) {
         return ThroughEntryPoint(
             [](const char* p, IK5HANDLE h) { return IK5PngFileSave(p, h, 0, 0, 0, 0, 0, "", 0, "", "", ""); }, path);
       }},
      {"TIFF", "p.tif", "old TIFF",
       [](const QString& path) {
         return ThroughEntryPoint(
             [](const char* p, IK5HANDLE h) { return IK5TiffFileSave(p, h, 5, 0, 0, "", 0, "", "", ""); }, path);
       }},
      {"mask", "m.bmp", "old mask",
       [](const QString& path) { return Picture()->SaveMaskFile(QFile::encodeName(path).constData(), 1); }},
      {"settings file", "s.kzs", "old settings",
       [](const QString& path) {
         zv::KzsSettings settings;
         settings.mosaicWidth = 640;
         return zv::WriteKzsFile(path, settings);
       }},
      {"side file", "m.mix", "old side file",
       [](const QString& path) {
         zv::MixLayout layout;
         layout.mosaicWidth = layout.mosaicHeight = 20;
         layout.tileWidth = layout.tileHeight = 10;
         layout.columns = layout.rows = 2;
         layout.cellCols = {0, 1, 0, 1};
         layout.cellRows = {0, 0, 1, 1};
         return zv::WriteMixFile(path, layout);
       }},
      // The profile's place follows XDG_CONFIG_HOME, which the test points
      // at the folder's "config".
      {"profile", "config/Quelvarn/ZelvoraApp.ini", "[kept]\nentry=1\n",
       [](const QString&) { return zv::WriteProfileString("view", "sFit", "1"); }},
  };
}

// Each writer over its file made read-only, then over it made writable.
std::vector<std::string> SaveOverReadOnlyFiles(const QString& folder) {
  std::vector<std::string> failures;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toUtf8());
  zvtest::ScopedProgress progress;
  for (const Writer& writer : Writers()) {
    Failures check(writer.name);
    zv::UiScript ui;
    const QString path = folder + QLatin1Char('/') + writer.file;
    const QString dir = QFileInfo(path).absolutePath();
    check.Expect(QDir().mkpath(dir) && zvtest::WriteFile(path, writer.old) && SetMode(path, 0444), "set-up");
    const QStringList before = Entries(dir);

    check.Expect(!writer.save(path), "a read-only file was replaced");
    check.Expect(zvtest::ReadFile(path) == writer.old, "the read-only file changed");
    check.Expect(ModeOf(path) == 0444, "the read-only file's mode changed");
    check.Expect(Entries(dir) == before, "something was left beside the read-only file: " +
                                             Entries(dir).join(QLatin1Char(' ')).toStdString());
    if (std::string(writer.name) == "profile")
      check.Expect(ui.messages.size() == 1 && ui.messages[0].contains(path), "the profile's failure was not told");

    check.Expect(SetMode(path, 0644), "chmod 0644");
    check.Expect(writer.save(path), "a writable file was not replaced");
    check.Expect(zvtest::ReadFile(path) != writer.old, "the writable file kept its contents");
    check.Expect(ModeOf(path) == 0644, "the replaced file lost its mode");
    check.Expect(Entries(dir) == before, "something was left beside the replaced file");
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
