/*
 * Turns a slider position into the text a value edit shows. The plain formats add a suffix or an
 * offset, FormatTenths inserts a decimal point, and TextFormat looks the position up in a table.
 */
#include "dialogs/core/value_formats.h"

#include <memory>

namespace zv {

QString FormatPlain(int pos) { return QString::number(pos); }
QString FormatDegree(int pos) { return QString::number(pos) + QStringLiteral("°"); }
// Widened first so that subtracting 10 cannot overflow int.
QString FormatOffset(int pos) { return QString::number(static_cast<long long>(pos) - 10); }
QString FormatFraction(int pos) { return QString::number(pos) + QStringLiteral("分の１"); }
QString FormatPercent(int pos) { return QString::number(pos) + QStringLiteral("0%"); }

QString FormatTenths(int pos) {
  if (pos >= 0 && pos <= 9) return QStringLiteral("0.") + QString::number(pos);
  // From 10 on the decimal point goes after the first character.
  QString text = QString::number(pos);
  // The point always follows one digit, so 123 gives "1.23".
  return text.left(1) + QStringLiteral(".") + text.mid(1);
}

ValueFormat TextFormat(int first, std::vector<QString> texts) {
  // Shared so every copy of the returned function uses one table.
  auto table = std::make_shared<const std::vector<QString>>(std::move(texts));
  return [first, table](int pos) -> QString {
    // Widened so pos − first cannot overflow before the range check.
    const long long i = static_cast<long long>(pos) - first;
    if (i < 0 || i >= static_cast<long long>(table->size())) return QString();
    return (*table)[std::size_t(i)];
  };
}

}  // namespace zv
