/*
 * Lists the savers that the file tests run one by one. Each entry gives a format's name, a file
 * name under the test folder, the contents written there beforehand, and a call that saves over
 * the given path, with a flag for the saver that leaves a lock file beside its file. Helpers build
 * the picture the savers write, and list a folder without that lock file.
 */
#include "file_writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "image/ik5.h"
#include "image/zv_image.h"
#include "mosaic/mix_file.h"
#include "mosaic/mosaic_settings_file.h"
#include "platform/profile.h"
#include "platform/files/whole_file.h"
#include "support/test_helpers.h"

namespace zvtest {
namespace {

std::unique_ptr<CZvImage> Picture() {
  // Each value is (40x + 60y + 90c) cut to a byte, so x=1, y=2, c=1 gives 40+120+90=250; the mask
  // is filled with 77.
  auto image = MakeImage(6, 4, [](int x, int y, int c) { return (x * 40 + y * 60 + c * 90) & 255; });
  image->FillMask(77);
  return image;
}

// A format's own save entry point, given a packed copy of a picture.
bool ThroughEntryPoint(const std::function<int(const char* path, IK5HANDLE handle)>& save, const QString& path) {
  IK5HANDLE handle = IK5CreateImage(6, 4, 24, 10, 200, 30, 0, "", "", "");
  // A handle that cannot be made counts as a failed save.
  if (!handle) return false;
  // Any nonzero result from the entry point counts as saved; the handle is freed either way.
  const bool saved = save(QFile::encodeName(path).constData(), handle) != 0;
  IK5FreeMemory(handle);
  return saved;
}

}  // namespace

std::vector<FileWriter> FileWriters() {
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
         // Only the mosaic width is set, and the rest keep their defaults.
         zv::KzsSettings settings;
         settings.mosaicWidth = 640;
         return zv::WriteKzsFile(path, settings);
       }},
      {"side file", "m.mix", "old side file",
       [](const QString& path) {
         // A 2 by 2 grid of 10-pixel tiles covering 20 by 20; the cells run row by row, each with
         // its column and row.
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
       [](const QString&) { return zv::WriteProfileString("view", "sFit", "1"); }, true},
      {"document", "d.pmd", "old document", [](const QString& path) { return zv::WriteWholeFile(path, {}); }},
  };
}

QString KeptBeside(const FileWriter& writer, const QString& savedFile) {
  // For the profile this gives ".ZelvoraApp.ini.lock". Only the file name is used, and it is
  // hidden by the leading dot.
  return writer.keepsLock ? QLatin1Char('.') + QFileInfo(savedFile).fileName() + QStringLiteral(".lock") : QString();
}

QStringList EntriesBeside(const QString& dir, const FileWriter& writer) {
  QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // Only the lock name is dropped, so anything else a save leaves in the folder still shows in the
  // list.
  entries.removeAll(KeptBeside(writer, writer.file));
  return entries;
}

}  // namespace zvtest
