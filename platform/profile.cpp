#include "platform/profile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace zv {
namespace {

QString Key(const QString& section, const QString& entry) { return section + QLatin1Char('/') + entry; }

QSettings Open() { return QSettings(ProfilePath(), QSettings::IniFormat); }

}  // namespace

QString ProfilePath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/Quelvarn/ZelvoraApp.ini");
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
  QSettings s = Open();
  const QVariant v = s.value(Key(section, entry));
  if (!v.isValid()) return defaultValue;
  bool ok = false;
  const int value = v.toString().trimmed().toInt(&ok);
  return ok ? value : defaultValue;
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) {
  QSettings s = Open();
  const QVariant v = s.value(Key(section, entry));
  return v.isValid() ? v.toString() : defaultValue;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
  return WriteProfileString(section, entry, QString::number(value));
}

namespace {

bool WriteProfileEntries(const QString& section, const std::vector<std::pair<QString, QString>>& entries) {
  const QString path = ProfilePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSettings commits its file even when the last bytes never reached the
  // disk (a full disk leaves an empty profile behind). So the new profile is
  // written as a copy beside it, read back, and only a complete copy takes
  // the profile's place.
  const QString copy = path + QStringLiteral(".new-") + QString::number(QCoreApplication::applicationPid()) +
                       QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
  const auto discard = [&copy] {
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral(".lock"));
    return false;
  };
  QMap<QString, QVariant> expected;
  {
    const QSettings current = Open();
    for (const QString& key : current.allKeys()) expected.insert(key, current.value(key));
  }
  for (const auto& [entry, value] : entries) expected.insert(Key(section, entry), value);
  {
    QSettings s(copy, QSettings::IniFormat);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) s.setValue(it.key(), it.value());
    s.sync();
    if (s.status() != QSettings::NoError) return discard();
  }
  {
    const QSettings written(copy, QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.allKeys().size() != expected.size()) return discard();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
      if (written.value(it.key()) != it.value()) return discard();
  }
  const QFileInfo old(path);
  if (old.exists()) {
    QFile::setPermissions(copy, old.permissions());
    // QSettings knows a changed file by its size and time: a copy of the same
    // size written in the same millisecond must still look newer.
    QFile made(copy);
    const QDateTime oldTime = old.lastModified();
    if (QFileInfo(copy).lastModified() <= oldTime && made.open(QIODevice::ReadWrite))
      made.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
  }
  if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0) return discard();
  QFile::remove(copy + QStringLiteral(".lock"));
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

}  // namespace zv
