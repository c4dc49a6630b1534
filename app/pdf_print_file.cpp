#include "app/pdf_print_file.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <new>

#include "platform/files/replacing_writer.h"
#include "platform/native_path.h"

namespace zv {
namespace {

// Draws the page into a PDF on file, set up as printer is.
bool WritePdf(const QPrinter& printer, QFile& file, const std::function<bool(QPainter&, QSize)>& drawPage) {
  QPdfWriter writer(&file);
  writer.setPdfVersion(printer.pdfVersion());
  writer.setPageLayout(printer.pageLayout());
  writer.setResolution(printer.resolution());
  writer.setCreator(printer.creator());
  writer.setTitle(printer.docName());
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const bool drawn = drawPage(painter, QSize(writer.width(), writer.height()));
  return painter.end() && drawn;
}

}  // namespace

bool PrintPdfFile(const QPrinter& printer, const std::function<bool(QPainter&, QSize)>& drawPage) {
  return WriteReplacingStream(EncodePath(printer.outputFileName()).constData(), [&](std::FILE* stream) {
    // The PDF engine goes on past a write that fails: the stream's error
    // flag, which the writer checks, and the file's error tell of it.
    QFile file;
    if (!file.open(stream, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    bool written = false;
    try {
      written = WritePdf(printer, file, drawPage);
    } catch (const std::bad_alloc&) {
      // The drawing found no memory for its working lists: the file stays
      // as it was, and the new one goes with the writer.
      written = false;
    }
    const bool flushed = file.flush() && file.error() == QFileDevice::NoError;
    file.close();
    return written && flushed;
  });
}

}  // namespace zv
