// Printing into a PDF file: the page a printer set to print to a file would
// write, written as every other file of the program is.
#pragma once

#include <QSize>

#include <functional>

class QPainter;
class QPrinter;

namespace zv {

// Draws one page with drawPage (on a page of the given device pixels) into a
// PDF with the printer's page layout (size, orientation, margins, whole-page
// mode), resolution, PDF version, creator and document name: the PDF the
// printer would write itself. Its colour mode does not carry over: a grey
// page is drawPage's to draw. The PDF goes to the printer's output file
// through WriteReplacingStream (platform/files/replacing_writer.h): it takes
// the file's place only once every byte is written, and a replaced file
// keeps its owner, group and mode. The PDF is never held whole in memory:
// the engine writes each picture as it is drawn. False when drawPage answers
// false or throws std::bad_alloc, the PDF cannot be begun or ended, or a
// write fails; the file is then as it was and nothing is left beside it.
bool PrintPdfFile(const QPrinter& printer, const std::function<bool(QPainter&, QSize)>& drawPage);

}  // namespace zv
