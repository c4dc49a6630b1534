// The texts a value edit shows for a slider position.
#include <gtest/gtest.h>

#include "dialogs/core/value_formats.h"

namespace {

// One table row: a format, the slider position passed to it, and the UTF-8 text it must produce.
struct FormatCase {
  zv::ValueFormat format;
  int pos;
  const char* text;
};

TEST(ValueFormats, EachFormatShowsThePositionItsWay) {
  const FormatCase cases[] = {
      {zv::FormatPlain, -12, "-12"},
      {zv::FormatDegree, -30, "-30°"},
      {zv::FormatOffset, 10, "0"},
      {zv::FormatOffset, 3, "-7"},
      {zv::FormatFraction, 4, "4分の１"},
      {zv::FormatTenths, 0, "0.0"},
      {zv::FormatTenths, 5, "0.5"},
      {zv::FormatTenths, 10, "1.0"},
      {zv::FormatTenths, 15, "1.5"},
      {zv::FormatTenths, 50, "5.0"},
      {zv::FormatTenths, 123, "1.23"},  // the point goes after the first character
      {zv::FormatPercent, 5, "50%"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(c.format(c.pos), QString::fromUtf8(c.text)) << c.pos << " " << c.text;
}

TEST(ValueFormats, TextTableLeavesPositionsOutsideItNull) {
  // The first argument is the position of the first entry, so 1 shows the first text and 2 the
  // second; positions outside give a null string, not an empty one.
  const zv::ValueFormat f = zv::TextFormat(1, {QStringLiteral("小"), QStringLiteral("大")});
  EXPECT_EQ(f(1), QStringLiteral("小"));
  EXPECT_EQ(f(2), QStringLiteral("大"));
  EXPECT_TRUE(f(0).isNull());
  EXPECT_TRUE(f(3).isNull());
  EXPECT_TRUE(f(-2147483647 - 1).isNull());
}

}  // namespace
