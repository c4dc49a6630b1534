#include "platform/files/profile_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/files/replacing_writer.h"
#include "platform/files/save_target.h"

namespace zv {
namespace {

std::atomic<int> g_lockWait{60 * 1000};

// The lock that the profile's writers take in turn: flock() on the folder
// the profile is in, which every writer of it can open and which no rename
// of the profile replaces.
class FolderLock {
 public:
  explicit FolderLock(int folder) : fd_(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Waits for the lock; false when another holder keeps it longer than the
  // writers' wait. A folder that cannot be locked is not waited for.
  bool Take() {
    if (fd_ < 0) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWait.load());
    auto pause = std::chrono::microseconds(500);
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return true;  // no locks on this file system
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
  }

 private:
  int fd_;
};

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

bool IsHexDigit(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A section or entry name as QSettings writes it: letters, digits, '_', '-'
// and '.' as they are, '/' as '\', any other character as %XX or %UXXXX.
void AppendName(QByteArray& out, const QString& name) {
  static const char hex[] = "0123456789ABCDEF";
  for (const QChar qc : name) {
    const char16_t c = qc.unicode();
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.') {
      out += char(c);
    } else if (c <= 0xFF) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 15];
    }
  }
}

// A text value as QSettings writes it: a text that starts with '@' gets a
// second one, one that holds a zero character is written as @String(...);
// control characters, '"' and '\' are escaped, a hex digit right after a
// numeric escape is escaped too, everything else is UTF-8; quotes go round
// a text with ';', ',' or '=' or a space at either end.
void AppendValue(QByteArray& out, QString text) {
  if (text.contains(QChar(u'\0')))
    text = QStringLiteral("@String(") + text + QLatin1Char(')');
  else if (text.startsWith(QLatin1Char('@')))
    text.prepend(QLatin1Char('@'));
  const qsizetype start = out.size();
  bool quoted = false;
  bool afterNumber = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == ';' || c == ',' || c == '=') quoted = true;
    if (afterNumber && IsHexDigit(c)) {
      out += "\\x" + QByteArray::number(int(c), 16);
      continue;
    }
    afterNumber = false;
    switch (c) {
      case u'\0':
        out += "\\0";
        afterNumber = true;
        break;
      case u'\a': out += "\\a"; break;
      case u'\b': out += "\\b"; break;
      case u'\f': out += "\\f"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      case u'\v': out += "\\v"; break;
      case u'"':
      case u'\\':
        out += '\\';
        out += char(c);
        break;
      default:
        if (c <= 0x1F) {
          out += "\\x" + QByteArray::number(int(c), 16);
          afterNumber = true;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
          out += text.mid(i, 2).toUtf8();
          ++i;
        } else {
          out += QString(QChar(c)).toUtf8();
        }
    }
  }
  if (quoted || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
    out.insert(start, '"');
    out += '"';
  }
}

}  // namespace

QByteArray IniText(const QMap<QString, QString>& entries) {
  // Entries of no section go under [General], first; a section of that name
  // is written [%General].
  QMap<QString, QMap<QString, QString>> sections;
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
    if (slash < 0)
      sections[QString()].insert(it.key(), it.value());
    else
      sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
  }
  QByteArray text;
  for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
    if (!text.isEmpty()) text += '\n';
    QByteArray name;
    AppendName(name, section.key());
    if (name.isEmpty())
      text += "[General]\n";
    else if (name.compare("general", Qt::CaseInsensitive) == 0)
      text += "[%" + name + "]\n";
    else
      text += '[' + name + "]\n";
    for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
      AppendName(text, entry.key());
      text += '=';
      AppendValue(text, entry.value());
      text += '\n';
    }
  }
  return text;
}

int SetProfileLockWait(int milliseconds) { return g_lockWait.exchange(milliseconds); }

ProfileWrite WriteProfileFile(const QString& path, const QMap<QString, QString>& entries) {
  SaveTarget target;
  if (!target.Resolve(QFile::encodeName(path).constData())) return ProfileWrite::kFailed;
  FolderLock lock(target.Folder());
  if (!lock.Take()) return ProfileWrite::kFailed;

  struct stat old {};
  const bool exists = ::fstatat(target.Folder(), target.Name().c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return ProfileWrite::kFailed;
  if (exists && !S_ISREG(old.st_mode)) return ProfileWrite::kNotAFile;

  // What the profile holds now, read under the lock: what other writers
  // wrote up to now stays.
  QMap<QString, QString> expected;
  if (exists) {
    const QSettings current(QFile::decodeName(target.Path().c_str()), QSettings::IniFormat);
    if (current.status() == QSettings::AccessError) return ProfileWrite::kFailed;
    for (const QString& key : current.allKeys()) {
      const QVariant value = current.value(key);
      if (Keeps(key, value)) expected.insert(key, value.toString());
    }
  }
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) expected.insert(it.key(), it.value());
  const QByteArray text = IniText(expected);

  const bool written = WriteReplacingStream(target, [&](std::FILE* file) {
    if (!text.isEmpty() && std::fwrite(text.constData(), 1, std::size_t(text.size()), file) != std::size_t(text.size()))
      return false;
    if (!exists) return true;
    if (std::fflush(file) != 0) return false;
    // QSettings knows a changed file by its size and its time to the
    // millisecond: a profile of the same size written in the same
    // millisecond as the one it replaces must still look newer.
    struct stat now {};
    const int fd = fileno(file);
    const auto milliseconds = [](const struct timespec& t) {
      return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    if (::fstat(fd, &now) != 0) return false;
    if (milliseconds(now.st_mtim) > milliseconds(old.st_mtim)) return true;
    const long long later = milliseconds(old.st_mtim) + 1;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000), long(later % 1000) * 1000000}};
    return ::futimens(fd, times) == 0;
  });
  return written ? ProfileWrite::kWritten : ProfileWrite::kFailed;
}

}  // namespace zv
