#include "platform/files/profile_writer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files/profile_lock.h"
#include "platform/files/regular_file.h"
#include "platform/files/replacing_writer.h"
#include "platform/files/save_target.h"
#include "platform/ini_text.h"

namespace zv {
namespace {

// The entries of a profile that a rewrite keeps: text values under a section
// and an entry name (or an entry of no section). A value of another type
// (such as a NaN that never equals itself) would come back as something
// else.
bool Keeps(const QString& key, const QVariant& value) {
  if (value.typeId() != QMetaType::QString || !value.toString().isValidUtf16() || !key.isValidUtf16()) return false;
  const QStringList parts = key.split(QLatin1Char('/'));
  if (parts.size() > 2) return false;
  for (const QString& part : parts)
    if (part.isEmpty()) return false;
  return true;
}

enum class Current { kRead, kMissing, kNotAFile, kFailed };

// The entries that the profile named name in folder holds on the disk now,
// those a rewrite keeps.
Current ReadCurrent(int folder, const std::string& name, QMap<QString, QString>& kept) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Current::kMissing : Current::kFailed;
  if (!S_ISREG(st.st_mode)) return Current::kNotAFile;
  QFile file;
  if (!OpenRegularFileAt(file, folder, name.c_str())) return Current::kFailed;
  const QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) return Current::kFailed;
  const QMap<QString, QVariant> entries = ReadIniText(text);
  for (auto it = entries.cbegin(); it != entries.cend(); ++it)
    if (Keeps(it.key(), it.value())) kept.insert(it.key(), it.value().toString());
  return Current::kRead;
}

}  // namespace

ProfileWrite WriteProfileFile(const QString& path, const QMap<QString, QString>& entries,
                              const QString& replacedSection) {
  SaveTarget target;
  if (!target.Resolve(QFile::encodeName(path).constData())) return ProfileWrite::kFailed;
  ProfileLock lock(target);
  if (!lock.Take(ProfileLock::Mode::kExclusive)) return ProfileWrite::kFailed;

  // What the profile holds now, read from the disk under the lock: what
  // other writers wrote up to now stays. Something other than a file in its
  // place is refused.
  QMap<QString, QString> expected;
  switch (ReadCurrent(target.Folder(), target.Name(), expected)) {
    case Current::kRead:
    case Current::kMissing:
      break;
    case Current::kNotAFile:
      return ProfileWrite::kNotAFile;
    case Current::kFailed:
      return ProfileWrite::kFailed;
  }
  if (!replacedSection.isEmpty()) {
    const QString prefix = replacedSection + QLatin1Char('/');
    for (auto it = expected.begin(); it != expected.end();)
      it = it.key().startsWith(prefix) ? expected.erase(it) : std::next(it);
  }
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) expected.insert(it.key(), it.value());
  const QByteArray text = IniText(expected);

  const bool written = WriteReplacingStream(target, [&](std::FILE* file) {
    const std::size_t size = std::size_t(text.size());
    return size == 0 || std::fwrite(text.constData(), 1, size, file) == size;
  });
  return written ? ProfileWrite::kWritten : ProfileWrite::kFailed;
}

}  // namespace zv
