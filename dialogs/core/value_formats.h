// How a value edit shows its slider's position.
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace zv {

using ValueFormat = std::function<QString(int)>;

QString FormatPlain(int pos);     // "12"
QString FormatDegree(int pos);    // "-30°"
QString FormatOffset(int pos);    // the position minus 10: "0" for 10
QString FormatFraction(int pos);  // "4分の１"
QString FormatTenths(int pos);    // "0.5" for 5, "1.5" for 15
QString FormatPercent(int pos);   // "50%" for 5

// A fixed text per position from first on; a position outside the table
// gives a null QString, which leaves the edit as it is.
ValueFormat TextFormat(int first, std::vector<QString> texts);

}  // namespace zv
