/*
 * Mounts a file system whose file times carry no fraction of a second, for tests that need such
 * times. A 64 MiB image in the object's temporary folder is formatted either as ext4 with 128-byte
 * inodes and loop-mounted, or as FAT and mounted through fusefat. The constructor needs root. It
 * mounts, then stats a probe file and keeps the mount only if the probe's modification time has
 * zero nanoseconds; otherwise whyNot_ says why and the mount is undone. The destructor unmounts
 * whatever Mount set up.
 */
#include "whole_second_mount.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zvtest {
namespace {

constexpr qint64 kImageBytes = 64 * 1024 * 1024;

QString Tool(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty())
    path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  return path;
}

// Runs a tool; its output, and why it failed, in whyNot.
bool Run(const QString& name, const QStringList& arguments, std::string& whyNot) {
  const QString tool = Tool(name);
  if (tool.isEmpty()) {
    whyNot = name.toStdString() + " is not installed";
    return false;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(tool, arguments);
  if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
    return true;
  process.kill();
  whyNot = name.toStdString() + " failed: " + process.readAll().trimmed().toStdString();
  return false;
}

}  // namespace

WholeSecondMount::WholeSecondMount(Kind kind) : kind_(kind) {
  if (::geteuid() != 0) {
    whyNot_ = "only root mounts file systems here";
    return;
  }
  mounted_ = Mount();
  if (!mounted_) return;
  // The point of it: a file's time has no part of a second.
  const QString probe = Folder() + QStringLiteral("/probe");
  QFile file(probe);
  struct stat st {};
  // The file was just created by open, so its mtime is the file system's own stamp. An mtime of
  // 12.000000000 passes; one of 12.345000000 is refused.
  if (!file.open(QIODevice::WriteOnly) || ::stat(QFile::encodeName(probe).constData(), &st) != 0) {
    whyNot_ = "cannot make a file on it";
  } else if (st.st_mtim.tv_nsec != 0) {
    whyNot_ = "its file times are finer than a second";
  }
  file.close();
  QFile::remove(probe);
  // whyNot_ is still empty only when the probe passed, so any reason set above takes the mount
  // down and leaves Mounted() false.
  if (!whyNot_.empty()) Unmount();
}

bool WholeSecondMount::Mount() {
  const QString image = dir_.filePath(QStringLiteral("image"));
  QFile file(image);
  if (!dir_.isValid() || !QDir().mkpath(Folder()) || !file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
    whyNot_ = "cannot make the image file";
    return false;
  }
  file.close();
  if (kind_ == Kind::kExt4SmallInodes)
    return Run(QStringLiteral("mkfs.ext4"), {"-q", "-F", "-I", "128", image}, whyNot_) &&
           Run(QStringLiteral("mount"), {"-o", "loop", image, Folder()}, whyNot_);
  // Every kind other than ext4 takes this FAT path.
  return Run(QStringLiteral("mkfs.vfat"), {image}, whyNot_) &&
         Run(QStringLiteral("fusefat"), {"-o", "rw+", image, Folder()}, whyNot_);
}

WholeSecondMount::~WholeSecondMount() { Unmount(); }

void WholeSecondMount::Unmount() {
  if (!mounted_) return;
  std::string ignored;
  if (kind_ == Kind::kExt4SmallInodes) {
    // If the plain unmount fails, the lazy -l form detaches the file system anyway.
    if (!Run(QStringLiteral("umount"), {Folder()}, ignored)) Run(QStringLiteral("umount"), {"-l", Folder()}, ignored);
  } else if (!Run(QStringLiteral("fusermount"), {"-u", Folder()}, ignored)) {
    Run(QStringLiteral("fusermount"), {"-u", "-z", Folder()}, ignored);
  }
  mounted_ = false;
}

const char* WholeSecondMount::Name() const {
  // Any kind other than ext4 is named as FAT.
  return kind_ == Kind::kExt4SmallInodes ? "ext4 with 128-byte inodes" : "FAT through FUSE";
}

}  // namespace zvtest
