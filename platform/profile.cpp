#include "platform/profile.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <cerrno>
#include <utility>

#include "platform/files/profile_lock.h"
#include "platform/files/profile_writer.h"
#include "platform/files/regular_file.h"
#include "platform/ini_text.h"
#include "platform/ui_seam.h"

namespace zv {
namespace {

const char* const kCannotUse = "設定ファイルを使用できません。\n”%1”\n既定の設定を使います。設定の変更は保存されません。";
const char* const kNotSaved = "設定を保存できませんでした。\n”%1”";

QString Key(const QString& section, const QString& entry) { return section + QLatin1Char('/') + entry; }

enum class FileKind { Missing, Regular, Unusable };

// Only a regular file is read: opening a FIFO waits for a writer, for good.
// A path to nothing (a dangling link too) is a profile not written yet.
FileKind KindOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Unusable;
  return errno == ENOENT ? FileKind::Missing : FileKind::Unusable;
}

// The user hears of a profile that cannot be used or written once a run
// (once for each profile path), from the GUI thread.
struct Notices {
  QString told;     // the profile path told about
  int holds = 0;    // ProfileNoticeHold objects alive
  QString pending;  // held back by them
};

Notices& TheNotices() {
  static Notices notices;
  return notices;
}

void Tell(const char* text) {
  Notices& notices = TheNotices();
  const QString path = ProfilePath();
  const QCoreApplication* app = QCoreApplication::instance();
  if (notices.told == path || !app || QThread::currentThread() != app->thread()) return;
  notices.told = path;
  const QString message = QString::fromUtf8(text).arg(path);
  if (notices.holds > 0)
    notices.pending = message;
  else
    MessageBox(message, MB_OK, MB_ICONWARNING);
}

// The profile's text, or what to tell when it cannot be used (nothing where
// there is no profile yet).
const char* ReadText(const QString& path, QByteArray& text) {
  switch (KindOf(path)) {
    case FileKind::Missing:
      return nullptr;
    case FileKind::Unusable:
      return kCannotUse;
    case FileKind::Regular:
      break;
  }
  QFile file;
  errno = 0;
  if (!OpenRegularFile(file, QFile::encodeName(path).constData())) return errno != ENOENT ? kCannotUse : nullptr;
  text = file.readAll();
  return file.error() == QFileDevice::NoError ? nullptr : kCannotUse;
}

QVariant Read(const QString& section, const QString& entry) {
  const QString path = ProfilePath();
  // Read from the disk each time: another copy of the program may have
  // written the file since, within the same second as the last read. Never
  // while another copy replaces it: on some file systems through FUSE (NTFS,
  // FAT) a reader can find no whole file then. The lock is given up before
  // anything is told.
  QByteArray text;
  const char* problem = nullptr;
  {
    const ProfileReadLock lock(path);
    problem = ReadText(path, text);
  }
  if (problem) {
    Tell(problem);
    return {};
  }
  return ReadIniText(text).value(Key(section, entry));
}

}  // namespace

QString ProfilePath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/Quelvarn/ZelvoraApp.ini");
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
  const QVariant v = Read(section, entry);
  if (!v.isValid()) return defaultValue;
  bool ok = false;
  const int value = v.toString().trimmed().toInt(&ok);
  return ok ? value : defaultValue;
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) {
  const QVariant v = Read(section, entry);
  return v.isValid() ? v.toString() : defaultValue;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
  return WriteProfileString(section, entry, QString::number(value));
}

namespace {

bool WriteProfileEntries(const QString& section, const std::vector<std::pair<QString, QString>>& entries,
                         bool wholeSection = false) {
  QDir().mkpath(QFileInfo(ProfilePath()).absolutePath());
  QMap<QString, QString> keyed;
  for (const auto& [entry, value] : entries) keyed.insert(Key(section, entry), value);
  switch (WriteProfileFile(ProfilePath(), keyed, wholeSection ? section : QString())) {
    case ProfileWrite::kWritten:
      return true;
    case ProfileWrite::kNotAFile:
      Tell(kCannotUse);
      return false;
    case ProfileWrite::kFailed:
      break;
  }
  Tell(kNotSaved);
  return false;
}

}  // namespace

bool WriteProfileString(const QString& section, const QString& entry, const QString& value) {
  return WriteProfileEntries(section, {{entry, value}});
}

bool WriteProfileInts(const QString& section, const std::vector<std::pair<QString, int>>& entries) {
  std::vector<std::pair<QString, QString>> texts;
  for (const auto& [entry, value] : entries) texts.emplace_back(entry, QString::number(value));
  return WriteProfileEntries(section, texts);
}

bool WriteProfileSection(const QString& section, const std::vector<std::pair<QString, QString>>& entries) {
  return WriteProfileEntries(section, entries, true);
}

ProfileNoticeHold::ProfileNoticeHold() { ++TheNotices().holds; }

ProfileNoticeHold::~ProfileNoticeHold() {
  Notices& notices = TheNotices();
  if (--notices.holds > 0 || notices.pending.isEmpty()) return;
  const QString message = std::exchange(notices.pending, QString());
  MessageBox(message, MB_OK, MB_ICONWARNING);
}

}  // namespace zv
