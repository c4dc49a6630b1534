/*
 * Builds a throw-away file system for a test. A 64 MiB image file inside the object's temporary
 * folder is formatted and mounted on that folder's "mount" subfolder; for the fixed-modes kind, a
 * plain "shown" folder is mounted through bindfs instead. The constructor checks for root and an
 * allowed owner, calls Mount, then writes and removes a probe file. Any failure leaves its reason
 * in whyNot_ and mounted_ false. Unmount, which the destructor also runs, undoes only a mount that
 * succeeded and detaches any loop device it made.
 */
#include "scratch_mount.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zvtest {
namespace {

// Every image file is grown to this size (64 * 1024 * 1024 bytes) before it is formatted.
constexpr qint64 kImageBytes = 64 * 1024 * 1024;

QString Tool(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  // Tools such as mkfs.ext4 and losetup often sit in sbin folders that an ordinary PATH leaves
  // out, so those folders are searched when PATH finds nothing.
  if (path.isEmpty())
    path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  return path;
}

// Runs a tool; its output in output, and why it failed in whyNot.
bool Run(const QString& name, const QStringList& arguments, std::string& whyNot, QByteArray* output = nullptr) {
  const QString tool = Tool(name);
  if (tool.isEmpty()) {
    whyNot = name.toStdString() + " is not installed";
    return false;
  }
  QProcess process;
  // Merging stderr into stdout lets one readAll give the tool's complaint for whyNot.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(tool, arguments);
  // Success needs all three: the tool finished within 60 seconds, did not crash, and exited with
  // code 0. A timeout falls through to the kill.
  if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
    if (output) *output = process.readAll();
    return true;
  }
  process.kill();
  whyNot = name.toStdString() + " failed: " + process.readAll().trimmed().toStdString();
  return false;
}

}  // namespace

ScratchMount::ScratchMount(Kind kind, std::optional<Owner> owner) : kind_(kind), owner_(owner) {
  // Without an effective uid of 0, no tool is run and the object stays unmounted with a reason.
  if (::geteuid() != 0) {
    whyNot_ = "only root mounts file systems here";
    return;
  }
  // The ext4 branch of Mount takes no uid=, gid= or umask= options, so an owner with this kind is
  // refused before anything is made.
  if (owner_ && kind_ == Kind::kExt4SmallInodes) {
    whyNot_ = "ext4 keeps modes of its own";
    return;
  }
  // The owner has to reach the mount.
  if (owner_ && ::chmod(QFile::encodeName(dir_.path()).constData(), 0755) != 0) {
    whyNot_ = "cannot open the test's folder to the owner";
    return;
  }
  mounted_ = Mount();
  if (!mounted_) return;
  const QString probe = Folder() + QStringLiteral("/probe");
  QFile file(probe);
  // A file made at the top shows that the mount is usable; if it cannot be made, Unmount takes the
  // mount down again and clears mounted_.
  if (!file.open(QIODevice::WriteOnly)) {
    whyNot_ = "cannot make a file on it";
    Unmount();
  }
  file.close();
  QFile::remove(probe);
}

bool ScratchMount::Mount() {
  const QString image = dir_.filePath(QStringLiteral("image"));
  QFile file(image);
  // The checks stop at the first failure: the temporary folder must exist, the mount folder is
  // made, then the image is created and resized.
  if (!dir_.isValid() || !QDir().mkpath(Folder()) || !file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
    whyNot_ = "cannot make the image file";
    return false;
  }
  file.close();
  QString options = QStringLiteral("allow_other");
  // For example, uid 1000 and gid 1000 give "allow_other,uid=1000,gid=1000,umask=022", so files
  // show as that user's with mode 0755.
  if (owner_) options += QStringLiteral(",uid=%1,gid=%2,umask=022").arg(owner_->uid).arg(owner_->gid);
  switch (kind_) {
    case Kind::kExt4SmallInodes:
      return Run(QStringLiteral("mkfs.ext4"), {"-q", "-F", "-I", "128", image}, whyNot_) &&
             Run(QStringLiteral("mount"), {"-o", "loop", image, Folder()}, whyNot_);
    case Kind::kFatThroughFuse:
      return Run(QStringLiteral("mkfs.vfat"), {image}, whyNot_) &&
             Run(QStringLiteral("fusefat"), {"-o", "rw+," + options, image, Folder()}, whyNot_);
    case Kind::kNtfs:
      return Run(QStringLiteral("mkfs.ntfs"), {"-q", "-F", "-f", image}, whyNot_) &&
             Run(QStringLiteral("ntfs-3g"), {"-o", options, image, Folder()}, whyNot_);
    case Kind::kExfat: {
      // exfat-fuse mounts a block device, not an image file.
      QByteArray device;
      if (!Run(QStringLiteral("mkfs.exfat"), {image}, whyNot_) ||
          !Run(QStringLiteral("losetup"), {"-f", "--show", image}, whyNot_, &device))
        return false;
      // losetup --show prints the device it picked; the trimmed name is kept so that Unmount can
      // detach it.
      loopDevice_ = QString::fromLocal8Bit(device.trimmed());
      if (Run(QStringLiteral("mount.exfat-fuse"), {"-o", options, loopDevice_, Folder()}, whyNot_)) return true;
      // mounted_ stays false after this failure and Unmount would skip it, so the loop device is
      // detached here. Its error is dropped so that whyNot_ keeps the mount's reason.
      std::string ignored;
      Run(QStringLiteral("losetup"), {"-d", loopDevice_}, ignored);
      return false;
    }
    case Kind::kFixedModes: {
      const QString shown = dir_.filePath(QStringLiteral("shown"));
      QStringList arguments{"--perms=0755", "--chmod-ignore", "-o", "allow_other"};
      // bindfs gets the owner as -u and -g rather than through the uid, gid and umask option
      // string.
      if (owner_) arguments << "-u" << QString::number(owner_->uid) << "-g" << QString::number(owner_->gid);
      return QDir().mkpath(shown) && Run(QStringLiteral("bindfs"), arguments << shown << Folder(), whyNot_);
    }
  }
  // Reached only for a Kind value outside the enumerators.
  return false;
}

ScratchMount::~ScratchMount() { Unmount(); }

void ScratchMount::Unmount() {
  if (!mounted_) return;
  std::string ignored;
  if (kind_ == Kind::kExt4SmallInodes) {
    // If the plain unmount fails, the lazy -l form detaches the file system anyway.
    if (!Run(QStringLiteral("umount"), {Folder()}, ignored)) Run(QStringLiteral("umount"), {"-l", Folder()}, ignored);
  } else if (!Run(QStringLiteral("fusermount"), {"-u", Folder()}, ignored)) {
    Run(QStringLiteral("fusermount"), {"-u", "-z", Folder()}, ignored);
  }
  if (!loopDevice_.isEmpty()) Run(QStringLiteral("losetup"), {"-d", loopDevice_}, ignored);
  mounted_ = false;
}

// Makes a fresh probe file, stats it, and returns true only if the nanosecond part of its
// modification time is 0. A failed open or stat gives false, and the probe is removed either way.
bool ScratchMount::WholeSecondTimes() const {
  const QString probe = Folder() + QStringLiteral("/probe-times");
  QFile file(probe);
  struct stat st {};
  const bool whole = file.open(QIODevice::WriteOnly) && ::stat(QFile::encodeName(probe).constData(), &st) == 0 &&
                     st.st_mtim.tv_nsec == 0;
  file.close();
  QFile::remove(probe);
  return whole;
}

const char* ScratchMount::Name() const {
  switch (kind_) {
    case Kind::kExt4SmallInodes:
      return "ext4 with 128-byte inodes";
    case Kind::kFatThroughFuse:
      return "FAT through FUSE";
    case Kind::kNtfs:
      return "NTFS through ntfs-3g";
    case Kind::kExfat:
      return "exFAT through exfat-fuse";
    case Kind::kFixedModes:
      return "a folder shown with fixed modes (bindfs)";
  }
  return "";
}

}  // namespace zvtest
