#include "platform/work_folder.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <string>

namespace zv {
namespace {

QString BaseFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) {
    QFileInfo info(runtime);
    if (info.isDir() && info.isWritable()) return runtime;
  }
  return QDir::tempPath();
}

}  // namespace

WorkFolder::WorkFolder(const QString& title) {
  QString safeTitle = title;
  safeTitle.replace(QLatin1Char('/'), QLatin1Char('_'));
  std::string templ = (BaseFolder() + QLatin1Char('/') + safeTitle + QStringLiteral("-XXXXXX")).toStdString();
  if (char* made = ::mkdtemp(templ.data())) path_ = QString::fromLocal8Bit(made);  // mkdtemp gives mode 0700
}

WorkFolder::~WorkFolder() {
  if (!path_.isEmpty()) QDir(path_).removeRecursively();
}

QString WorkFolder::filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

void WorkFolder::removeFiles(const QString& suffix) const {
  if (path_.isEmpty()) return;
  QDir dir(path_);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (name.endsWith(suffix)) dir.remove(name);
  }
}

}  // namespace zv
