#include "platform/native_path.h"

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zv {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b (0x80..0xFF) as U+DC00 + b

// Length of the valid UTF-8 sequence at p (1..4), or 0.
int SequenceLength(const unsigned char* p, qsizetype left) {
  const unsigned char b = p[0];
  if (b < 0x80) return 1;
  int length;
  char32_t min;
  char32_t cp;
  if ((b & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = b & 0x07;
  } else {
    return 0;
  }
  if (left < length) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return length;
}

bool IsEscape(char16_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

}  // namespace

QString DecodePath(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const int length = SequenceLength(p + i, n - i);
    if (length == 0) {
      out.append(QChar(char16_t(kEscapeBase + p[i])));
      ++i;
    } else {
      out.append(QString::fromUtf8(reinterpret_cast<const char*>(p + i), length));
      i += length;
    }
  }
  return out;
}

QByteArray EncodePath(const QString& path) {
  QByteArray out;
  out.reserve(path.size());
  const qsizetype n = path.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = path[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(path[i + 1].unicode())) {
      out.append(path.mid(i, 2).toUtf8());
      ++i;
    } else if (IsEscape(c)) {
      out.append(char(c - kEscapeBase));
    } else {
      out.append(QString(QChar(c)).toUtf8());
    }
  }
  return out;
}

QString DisplayPath(const QString& path) {
  QString out = path;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = out[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < out.size() && QChar::isLowSurrogate(out[i + 1].unicode()))
      ++i;
    else if (IsEscape(c))
      out[i] = QChar(QChar::ReplacementCharacter);
  }
  return out;
}

QStringList DecodeArguments(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc && argv[i]; ++i) arguments.push_back(DecodePath(QByteArray(argv[i])));
  return arguments;
}

QString AbsolutePath(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return QDir::cleanPath(path);
  // Qt's own current folder and absolute names go through UTF-8 and would
  // lose the bytes that are not.
  QByteArray here(4096, Qt::Uninitialized);
  while (!::getcwd(here.data(), size_t(here.size()))) {
    if (errno != ERANGE) return QDir::cleanPath(path);
    here.resize(here.size() * 2);
  }
  return QDir::cleanPath(DecodePath(QByteArray(here.constData())) + QLatin1Char('/') + path);
}

QStringList ListFiles(const QString& folder, bool* listed) {
  if (listed) *listed = false;
  const QByteArray native = EncodePath(folder);
  DIR* dir = ::opendir(native.constData());
  if (!dir) return {};
  const int dirFd = ::dirfd(dir);
  QStringList names;
  // Looking up "." needs the right to search the folder, as reaching any of
  // its files does: without it the names would list and not one file open.
  struct stat self {};
  bool ok = ::fstatat(dirFd, ".", &self, 0) == 0;
  while (ok) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      ok = errno == 0;  // the end, or a listing that broke off
      break;
    }
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, 0) != 0) {
      // A file gone meanwhile and a link that leads nowhere (or nowhere
      // this user may go) are no files of the folder; anything else (an
      // I/O error) leaves the listing unknown.
      const int error = errno;
      ok = error == ENOENT || error == ENOTDIR || error == ELOOP || error == EACCES || error == ENAMETOOLONG;
      continue;
    }
    if (S_ISREG(st.st_mode)) names.push_back(DecodePath(name));
  }
  ::closedir(dir);
  if (!ok) return {};
  if (listed) *listed = true;
  return names;
}

}  // namespace zv
