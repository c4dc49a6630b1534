#include "platform/ini_text.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>

namespace zv {
namespace {

using namespace Qt::StringLiterals;

// ---- writing -------------------------------------------------------------------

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

// ---- reading -------------------------------------------------------------------

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLineSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }

// One line of an INI text, as QSettings takes lines: where it starts and how
// long it is, and where its first '=' outside quotes is (-1 for none).
struct IniLine {
  qsizetype start = 0;
  qsizetype length = 0;
  qsizetype equals = -1;
};

// The next line from pos on; false at the end of the text. Spaces and empty
// lines before it are passed over, and so are comment lines (';' first). A
// line goes on past a newline inside quotes or right after a backslash, and
// a ';' outside quotes ends it.
bool NextLine(QByteArrayView text, qsizetype& pos, IniLine& line) {
  const qsizetype size = text.size();
  bool quoted = false;
  line.equals = -1;
  line.start = pos;
  while (line.start < size && IsLineSpace(text[line.start])) ++line.start;
  qsizetype i = line.start;
  while (i < size) {
    const char c = text[i++];
    if (!IsLineSpecial(c)) continue;
    if (c == '=') {
      if (!quoted && line.equals < 0) line.equals = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (i == line.start + 1) {
        ++line.start;
      } else if (!quoted) {
        --i;
        break;
      }
    } else if (c == '\\') {
      if (i < size) {
        const char escaped = text[i++];
        // \n, \r, \r\n and \n\r all end a line.
        if (i < size && ((escaped == '\n' && text[i] == '\r') || (escaped == '\r' && text[i] == '\n'))) ++i;
      }
    } else if (c == '"') {
      quoted = !quoted;
    } else if (i == line.start + 1) {  // ';' first: a comment line
      while (i < size && text[i] != '\n' && text[i] != '\r') ++i;
      while (i < size && IsLineSpace(text[i])) ++i;
      line.start = i;
    } else if (!quoted) {
      --i;
      break;
    }
  }
  pos = i;
  line.length = i - line.start;
  return line.length > 0;
}

// A section or entry name as QSettings reads it, appended to out: UTF-8,
// '\' standing for '/', %XX and %UXXXX for the characters of those codes (a
// '%' without a code stays).
void AppendUnescapedName(QByteArrayView name, QString& out) {
  const QString text = QString::fromUtf8(name);
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size) {
    const QChar c = text[i];
    if (c == u'\\') {
      out += u'/';
      ++i;
      continue;
    }
    if (c != u'%' || i == size - 1) {
      out += c;
      ++i;
      continue;
    }
    qsizetype first = i + 1;
    qsizetype digits = 2;
    if (text[first] == u'U') {
      ++first;
      digits = 4;
    }
    bool ok = false;
    const ushort code = first + digits <= size ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      out += u'%';
      ++i;
      continue;
    }
    out += QChar(code);
    i = first + digits;
  }
}

void ChopTrailingSpaces(QString& text, qsizetype limit) {
  qsizetype n = text.size() - 1;
  while (n >= limit && (text[n] == u' ' || text[n] == u'\t')) text.truncate(n--);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value's text as QSettings reads it: spaces and tabs before it go, and
// after it unless it was quoted; quotes are dropped; C escapes (\n, \x41,
// \101, ...) stand for their characters and a backslash before any other
// character drops both. A ',' outside quotes makes the value a list: then
// true, with the items in list; else false, with the text in text.
//
// A small machine of four states, the labels below.
bool UnescapeValue(QByteArrayView raw, QString& text, QStringList& list) {
  const qsizetype size = raw.size();
  bool isList = false;
  bool inQuotes = false;
  bool valueQuoted = false;
  char16_t code = 0;
  qsizetype i = 0;
  qsizetype chopLimit = 0;
  QStringDecoder utf8(QStringDecoder::Utf8);

skipSpaces:
  while (i < size && (raw[i] == ' ' || raw[i] == '\t')) ++i;

normal:
  chopLimit = text.size();
  while (i < size) {
    const char c = raw[i];
    if (c == '\\') {
      if (++i >= size) goto end;
      const char escaped = raw[i++];
      switch (escaped) {
        case 'a': text += u'\a'; goto normal;
        case 'b': text += u'\b'; goto normal;
        case 'f': text += u'\f'; goto normal;
        case 'n': text += u'\n'; goto normal;
        case 'r': text += u'\r'; goto normal;
        case 't': text += u'\t'; goto normal;
        case 'v': text += u'\v'; goto normal;
        case '"':
        case '?':
        case '\'':
        case '\\':
          text += QLatin1Char(escaped);
          goto normal;
        default:
          break;
      }
      if (escaped == 'x') {
        code = 0;
        if (i >= size) goto end;
        if (HexValue(raw[i]) >= 0) goto hexCode;
      } else if (escaped >= '0' && escaped <= '7') {
        code = char16_t(escaped - '0');
        goto octalCode;
      } else if (escaped == '\n' || escaped == '\r') {
        if (i < size && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != escaped) ++i;
      }
      chopLimit = text.size();
      continue;
    }
    if (c == '"') {
      ++i;
      valueQuoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) goto skipSpaces;
      continue;
    }
    if (c == ',' && !inQuotes) {
      if (!valueQuoted) ChopTrailingSpaces(text, chopLimit);
      if (!isList) {
        isList = true;
        list.clear();
      }
      list.append(text);
      text.clear();
      valueQuoted = false;
      ++i;
      goto skipSpaces;
    }
    qsizetype j = i + 1;
    while (j < size && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
    text += QString(utf8.decode(raw.sliced(i, j - i)));
    i = j;
  }
  if (!valueQuoted) ChopTrailingSpaces(text, chopLimit);
  goto end;

hexCode:
  if (i >= size) {
    text += QChar(code);
    goto end;
  }
  if (const int digit = HexValue(raw[i]); digit >= 0) {
    code = char16_t((code << 4) + digit);
    ++i;
    goto hexCode;
  }
  text += QChar(code);
  goto normal;

octalCode:
  if (i >= size) {
    text += QChar(code);
    goto end;
  }
  if (raw[i] >= '0' && raw[i] <= '7') {
    code = char16_t((code << 3) + (raw[i] - '0'));
    ++i;
    goto octalCode;
  }
  text += QChar(code);
  goto normal;

end:
  if (isList) list.append(text);
  return isList;
}

// The numbers of "@Rect(1 2 3 4)" and its kin, from the '(' at open on.
QStringList SplitArguments(const QString& text, qsizetype open) {
  QStringList arguments;
  QString item;
  for (qsizetype i = open + 1; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u')') {
      arguments.append(item);
    } else if (c == u' ') {
      arguments.append(item);
      item.clear();
    } else {
      item.append(c);
    }
  }
  return arguments;
}

// What a value's text stands for: a text, or what its @Type(...) spelling
// gives; "@@..." is a text that starts with '@'.
QVariant TextToVariant(const QString& text) {
  if (!text.startsWith(u'@')) return text;
  if (text.endsWith(u')')) {
    if (text.startsWith("@ByteArray("_L1)) return QStringView(text).sliced(11).chopped(1).toLatin1();
    if (text.startsWith("@String("_L1)) return QStringView(text).sliced(8).chopped(1).toString();
    if (text.startsWith("@Variant("_L1) || text.startsWith("@DateTime("_L1)) {
      const bool dateTime = text[1] == u'D';
      QByteArray bytes = QStringView(text).sliced(dateTime ? 10 : 9).toLatin1();
      QDataStream stream(&bytes, QIODevice::ReadOnly);
      stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
      QVariant value;
      stream >> value;
      return value;
    }
    if (text.startsWith("@Rect("_L1)) {
      const QStringList a = SplitArguments(text, 5);
      if (a.size() == 4) return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    } else if (text.startsWith("@Size("_L1)) {
      const QStringList a = SplitArguments(text, 5);
      if (a.size() == 2) return QSize(a[0].toInt(), a[1].toInt());
    } else if (text.startsWith("@Point("_L1)) {
      const QStringList a = SplitArguments(text, 6);
      if (a.size() == 2) return QPoint(a[0].toInt(), a[1].toInt());
    } else if (text == "@Invalid()"_L1) {
      return QVariant();
    }
  }
  if (text.startsWith("@@"_L1)) return text.sliced(1);
  return text;
}

// A list value: a list of texts, or, where an item has an @Type(...)
// spelling, a list of what each item stands for.
QVariant ListToVariant(const QStringList& items) {
  QStringList texts = items;
  for (QString& item : texts) {
    if (!item.startsWith(u'@')) continue;
    if (item.size() < 2 || item[1] != u'@') {
      QVariantList values;
      for (const QString& each : items) values.append(TextToVariant(each));
      return values;
    }
    item.remove(0, 1);
  }
  return texts;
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

QMap<QString, QVariant> ReadIniText(QByteArrayView text) {
  // The lines of each section, gathered by the section's name ("" for
  // entries of no section, else the name and '/'): a section named twice is
  // one section. A byte-order mark is passed over as a line of its own.
  QMap<QString, QByteArray> sections;
  QString current;
  qsizetype sectionStart = 0;
  qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  IniLine line;
  const auto closeSection = [&] {
    QByteArray& lines = sections[current];
    if (!lines.isEmpty()) lines += '\n';
    lines.append(text.sliced(sectionStart, line.start - sectionStart));
  };
  while (NextLine(text, pos, line)) {
    const QByteArrayView header = text.sliced(line.start, line.length);
    if (!header.startsWith('[')) continue;
    closeSection();
    qsizetype end = header.indexOf(']');
    if (end < 0) end = header.size();
    const QByteArrayView name = header.first(end).sliced(1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
      current.clear();
    } else {
      if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        current = QString::fromLatin1(name.sliced(1));
      } else {
        current.clear();
        AppendUnescapedName(name, current);
      }
      current += u'/';
    }
    sectionStart = pos;
  }
  closeSection();

  // The sections in the order of their names; an entry read later replaces
  // one of the same key read before.
  QMap<QString, QVariant> entries;
  for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
    const QByteArrayView lines = section.value();
    qsizetype at = 0;
    IniLine entry;
    while (NextLine(lines, at, entry)) {
      if (entry.equals < 0) continue;
      const QByteArrayView body = lines.sliced(entry.start, entry.length);
      const qsizetype equals = entry.equals - entry.start;
      QString key = section.key();
      AppendUnescapedName(body.first(equals).trimmed(), key);
      QString value;
      QStringList list;
      const bool isList = UnescapeValue(body.sliced(equals + 1), value, list);
      entries.insert(key, isList ? ListToVariant(list) : TextToVariant(value));
    }
  }
  return entries;
}

}  // namespace zv
