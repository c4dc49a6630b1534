// A page printed into a PDF file whose drawing fails or finds no memory
// leaves the file as it was. (Prints through the commands, a full disk among
// them, are in view_picture_test.cpp.)
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "app/pdf_print_file.h"
#include "support/test_helpers.h"

namespace {

TEST(PdfPrintFile, APageThatCannotBeDrawnLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  const struct {
    const char* name;
    std::function<bool(QPainter&, QSize)> draw;
  } cases[] = {
      {"the drawing fails",
       [](QPainter& painter, QSize page) {
         painter.fillRect(QRect(QPoint(0, 0), page), Qt::red);
         return false;
       }},
      {"the drawing finds no memory", [](QPainter&, QSize) -> bool { throw std::bad_alloc(); }},
  };
  ASSERT_TRUE(zvtest::WriteFile(pdf, "an earlier PDF"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(zv::PrintPdfFile(printer, c.draw));
    EXPECT_EQ(zvtest::ReadFile(pdf), QByteArray("an earlier PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out.pdf"});
  }
}

}  // namespace
