#include "platform/profile.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/files/replacing_writer.h"
#include "platform/files/save_target.h"
#include "platform/files/save_temporaries.h"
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

QVariant Read(const QString& section, const QString& entry) {
  const QString path = ProfilePath();
  switch (KindOf(path)) {
    case FileKind::Missing:
      return {};
    case FileKind::Unusable:
      Tell(kCannotUse);
      return {};
    case FileKind::Regular:
      break;
  }
  const QSettings s(path, QSettings::IniFormat);
  if (s.status() == QSettings::AccessError) Tell(kCannotUse);
  return s.value(Key(section, entry));
}

// The entries of a profile that a rewrite keeps: text values under a section
// and an entry name (or an entry of no section). Anything else (a value of
// another type, such as a NaN that never equals itself, or a name that
// QSettings spells differently once written, as garbage in the file gives)
// would make the written file differ from what was meant to be written.
bool Keeps(const QString& key, const QVariant& value) {
  if (value.typeId() != QMetaType::QString || !value.toString().isValidUtf16() || !key.isValidUtf16()) return false;
  const QStringList parts = key.split(QLatin1Char('/'));
  if (parts.size() > 2) return false;
  for (const QString& part : parts)
    if (part.isEmpty()) return false;
  return true;
}

bool Rename(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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

bool WriteProfileEntries(const QString& section, const std::vector<std::pair<QString, QString>>& entries) {
  QDir().mkpath(QFileInfo(ProfilePath()).absolutePath());
  // A profile that is a link stays one: the file it leads to is replaced,
  // unless the link is another user's in a shared folder.
  const std::optional<std::string> target = FollowLinks(QFile::encodeName(ProfilePath()).toStdString());
  if (!target) {
    Tell(kNotSaved);
    return false;
  }
  const QString path = QFile::decodeName(target->c_str());
  const FileKind kind = KindOf(path);
  if (kind == FileKind::Unusable) {
    Tell(kCannotUse);
    return false;
  }
  // A profile the user made read-only stays as it is.
  if (kind == FileKind::Regular && !MayReplace(*target)) {
    Tell(kNotSaved);
    return false;
  }
  const QString folder = QFileInfo(path).absolutePath();
  // QSettings would make the folders of a link's missing target.
  if (!QFileInfo(folder).isDir()) {
    Tell(kNotSaved);
    return false;
  }
  const std::string dir = QFile::encodeName(folder).toStdString();
  RemoveStaleSaveTemporaries(dir);
  // QSettings commits its file even when the last bytes never reached the
  // disk (a full disk leaves a cut profile behind). So the new profile is
  // written as a copy, read back, and only a complete copy takes the
  // profile's place. QSettings makes its files (the copy, its temporary, its
  // lock) as the umask gives, readable by others as a rule: they are made in
  // a folder beside the profile that only this user may enter, and the copy
  // leaves it only for the profile's place, once it carries the profile's
  // mode. The copy is read back under a name QSettings has never written:
  // under the name it wrote, it answers from what it meant to write.
  const std::string privateFolder = MakeSaveFolder(dir);
  if (privateFolder.empty()) {
    Tell(kNotSaved);
    return false;
  }
  const QString own = QFile::decodeName(privateFolder.c_str());
  const QString copy = own + QStringLiteral("/copy.ini");
  const QString check = own + QStringLiteral("/check.ini");
  const auto refuse = [&privateFolder] {
    RemoveSaveFolder(privateFolder);
    Tell(kNotSaved);
    return false;
  };
  QMap<QString, QString> expected;
  if (kind == FileKind::Regular) {
    const QSettings current(path, QSettings::IniFormat);
    if (current.status() == QSettings::AccessError) return refuse();
    for (const QString& key : current.allKeys()) {
      const QVariant value = current.value(key);
      if (Keeps(key, value)) expected.insert(key, value.toString());
    }
  }
  for (const auto& [entry, value] : entries) expected.insert(Key(section, entry), value);
  {
    QSettings s(copy, QSettings::IniFormat);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) s.setValue(it.key(), it.value());
    s.sync();
    if (s.status() != QSettings::NoError) return refuse();
  }
  if (!Rename(copy, check)) return refuse();
  {
    const QSettings written(check, QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.allKeys().size() != expected.size()) return refuse();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
      const QVariant value = written.value(it.key());
      if (value.typeId() != QMetaType::QString || value.toString() != it.value()) return refuse();
    }
  }
  if (kind == FileKind::Regular) {
    QFile made(check);
    if (!made.open(QIODevice::ReadWrite)) return refuse();
    // QSettings knows a changed file by its size and time: a copy of the same
    // size written in the same millisecond must still look newer.
    const QDateTime oldTime = QFileInfo(path).lastModified();
    if (QFileInfo(check).lastModified() <= oldTime)
      made.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
  }
  // The copy takes the profile's owner, group, mode and attributes and is on
  // the device before the old profile goes (or, for a profile it cannot
  // stand in for, is written into the profile's own place).
  if (!ReplaceWithFile(QFile::encodeName(check).toStdString(), *target)) return refuse();
  RemoveSaveFolder(privateFolder);
  return true;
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

ProfileNoticeHold::ProfileNoticeHold() { ++TheNotices().holds; }

ProfileNoticeHold::~ProfileNoticeHold() {
  Notices& notices = TheNotices();
  if (--notices.holds > 0 || notices.pending.isEmpty()) return;
  const QString message = std::exchange(notices.pending, QString());
  MessageBox(message, MB_OK, MB_ICONWARNING);
}

}  // namespace zv
