#include "platform/profile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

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

bool WriteProfileString(const QString& section, const QString& entry, const QString& value) {
  QDir().mkpath(QFileInfo(ProfilePath()).absolutePath());
  QSettings s = Open();
  s.setValue(Key(section, entry), value);
  s.sync();
  return s.status() == QSettings::NoError;
}

}  // namespace zv
