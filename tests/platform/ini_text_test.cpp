// The profile's INI text: what the program writes is what QSettings writes
// and reads back, and what the program reads from any text is what QSettings
// reads from it.
#include <QDebug>
#include <QFile>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "platform/ini_text.h"
#include "support/test_helpers.h"

namespace {

// What QSettings reads from text, as "key=value" lines; a file name of its
// own each time, so that nothing it read before answers.
QStringList ReadBack(const QByteArray& text) {
  static int n = 0;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("read%1.ini").arg(n++));
  if (!zvtest::WriteFile(path, text)) return {QStringLiteral("cannot write")};
  const QSettings settings(path, QSettings::IniFormat);
  QStringList lines;
  for (const QString& key : settings.allKeys()) {
    const QVariant value = settings.value(key);
    lines << key + QLatin1Char('=') + (value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("?"));
  }
  return lines;
}

QStringList Lines(const QMap<QString, QString>& entries) {
  QStringList lines;
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) lines << it.key() + QLatin1Char('=') + it.value();
  return lines;
}

// What QSettings itself writes for entries.
QByteArray WrittenByQSettings(const QMap<QString, QString>& entries) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qsettings.ini"));
  {
    QSettings settings(path, QSettings::IniFormat);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) settings.setValue(it.key(), it.value());
  }
  return zvtest::ReadFile(path);
}

TEST(IniText, TheTextIsWhatQSettingsWritesAndReadsBack) {
  const QString cases[] = {
      QStringLiteral("12345"),
      QString(),
      QStringLiteral("/home/利用者/写真, 2024"),
      QStringLiteral("a;b=c"),
      QStringLiteral(" leading and trailing "),
      QStringLiteral("quote \" and backslash \\ and slash /"),
      QStringLiteral("@at the start"),
      QStringLiteral("@@two"),
      QStringLiteral("@Variant(not one)"),
      QStringLiteral("tab\there\nnew line\r\x01\x1f" "after"),
      QString::fromUtf16(u"\x1f" "abc"),  // a hex digit right after a numeric escape
      QString::fromUtf16(u"zero\0" "7 inside", 13),
      QString::fromUtf16(u"\U0001F600 beyond the plane, \x7f delete"),
      QStringLiteral("#not a comment"),
      QStringLiteral("[not a section]"),
  };
  const QString sections[] = {QStringLiteral("color"), QStringLiteral("Recent File List"), QStringLiteral("写真"),
                              QString()};
  for (const QString& section : sections) {
    for (const QString& value : cases) {
      SCOPED_TRACE(section.toStdString() + " / " + value.toStdString());
      const QString key = (section.isEmpty() ? QString() : section + QLatin1Char('/')) + QStringLiteral("File1");
      const QMap<QString, QString> entries{{key, value}};
      EXPECT_EQ(zv::IniText(entries), WrittenByQSettings(entries));
      EXPECT_EQ(ReadBack(zv::IniText(entries)), Lines(entries));
    }
  }

  // Sections of the names QSettings sets apart, names that need escapes,
  // and many entries at once.
  QMap<QString, QString> entries{{QStringLiteral("General/a"), QStringLiteral("1")},
                                 {QStringLiteral("general/b"), QStringLiteral("2")},
                                 {QStringLiteral("GENERAL/c"), QStringLiteral("3")},
                                 {QStringLiteral("%General/d"), QStringLiteral("4")},
                                 {QStringLiteral("no section"), QStringLiteral("5")},
                                 {QStringLiteral("a=b;c/d e%f"), QStringLiteral("6")},
                                 {QStringLiteral("\\back/slash"), QStringLiteral("7")}};
  QRandomGenerator random(50);
  for (int i = 0; i < 200; ++i) {
    QString name, value;
    for (int n = 1 + int(random.bounded(8)); n > 0; --n) name += QChar(char16_t(0x20 + random.bounded(0x3000)));
    for (int n = int(random.bounded(20)); n > 0; --n) value += QChar(char16_t(random.bounded(0xD800)));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    entries.insert(QStringLiteral("random/") + name, value);
  }
  EXPECT_EQ(ReadBack(zv::IniText(entries)), Lines(entries));
}

// What QSettings reads from text: every key it has whose value it gives
// under that key, with the value. A file name of its own each time, so that
// nothing read before answers.
QMap<QString, QVariant> ReadByQSettings(const QByteArray& text) {
  static int n = 0;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("qsettings%1.ini").arg(n++));
  if (!zvtest::WriteFile(path, text)) return {{QStringLiteral("cannot write"), QVariant()}};
  const QSettings settings(path, QSettings::IniFormat);
  QMap<QString, QVariant> entries;
  for (const QString& key : settings.allKeys())
    if (!key.split(QLatin1Char('/')).contains(QString())) entries.insert(key, settings.value(key));
  return entries;
}

// The same keys of the program's reading.
QMap<QString, QVariant> ReadByProgram(const QByteArray& text) {
  QMap<QString, QVariant> entries = zv::ReadIniText(text);
  for (auto it = entries.begin(); it != entries.end();)
    it = it.key().split(QLatin1Char('/')).contains(QString()) ? entries.erase(it) : std::next(it);
  return entries;
}

// The entries a line each, every value as QDebug shows it: its type and
// what it holds (the numbers of a QRect too).
std::string Shown(const QMap<QString, QVariant>& entries) {
  QString text;
  QDebug debug(&text);
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) debug << it.key() << "=" << it.value() << "\n";
  return text.toStdString();
}

// Texts of every kind a hand, an older writer or a damaged disk leaves:
// comments, quotes over several lines, escapes of every sort, a byte-order
// mark, sections named twice or spelled with escapes, typed values, lists;
// then random texts made of the characters that mean something to the
// format.
TEST(IniText, TheProgramReadsWhatQSettingsReads) {
  const QByteArray texts[] = {
      "[color]\nm_top=3\nname=\"a;b\"\n",
      "\xEF\xBB\xBFkey=1\n[s]\nk=2\n",
      "\xEF\xBB\xBF[s]\nk=2\n",
      "; a comment\n  [ spaced ]  \n  key  =  value with trailing  \t \n;x=1\nk2=\"  quoted  \"  \n",
      "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\nx=4\n",
      "[General]\ng=1\n[%General]\nh=2\n[general]\ni=3\n[%GENERAL]\nj=4\n",
      "[sec%20tion%U00E9]\nke%41y%=1\nk%U12=2\nk%zz=3\nback\\slash=4\n[a\\b]\nc=5\n[a]\nb\\c=6\n",
      "[v]\nesc=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\\q\\x41\\x4g\\101\\08\\x\nend=\\\n",
      "[v]\ncontinued=first \\\n  second\ncr=a\\\r\nb\nquoted=\"over\nlines\"\nsemi=a;b\n",
      "[t]\nint=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nbytes=@ByteArray(abc)\nrect=@Rect(1 2 3 4)\n"
      "size=@Size(5 6)\npoint=@Point(7 8)\nbadrect=@Rect(1 2)\nstring=@String(x\\0y)\ninvalid=@Invalid()\n"
      "at=@@at\nplain=@plain\nclosed=@nothing()\n",
      "[l]\nlist=a, b ,c\nquoted=\"a,b\", \"c \"\nmixed=@@a,b\ntyped=@Size(1 2),x\nempty=,\n",
      "[e]\nnoequals\n=novalue\nk==v=w\n[unclosed\nk=1\n[x]y\nk=2\n",
      "[u]\nutf8=\xE5\x86\x99\xE7\x9C\x9F\nbad=\xFF\xFE\\n\xE3\nkey\xC3\xA9=1\n",
      "k=1\r\n[s]\r\nk=2\r\n\r\n\rm=3\n",
      "",
      "\n\n   \n",
  };
  for (const QByteArray& text : texts) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(Shown(ReadByProgram(text)), Shown(ReadByQSettings(text)));
  }

  const char alphabet[] = "[]=;\"\\,@%U \t\r\n\n\nabkAZ0x7(){}\xC3\xA9\xFF/";
  QRandomGenerator random(54);
  for (int i = 0; i < 400; ++i) {
    QByteArray text;
    for (int n = int(random.bounded(80)); n > 0; --n) text += alphabet[random.bounded(int(sizeof alphabet) - 1)];
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(Shown(ReadByProgram(text)), Shown(ReadByQSettings(text)));
  }
}

}  // namespace
