// Printing the picture view: the picture is scaled to fit the page.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "app/pdf_print_file.h"
#include "app/pixmonde_view.h"
#include "app/view_support.h"
#include "image/zv_image.h"
#include "platform/native_path.h"
#include "platform/ui_seam.h"

namespace {

// Rows of the picture turned grey at a time: bounds the memory of a large print.
constexpr int kGreyBandRows = 256;

// Whether display mode mode has a buffer to draw.
bool HasShownBuffer(const CZvImage& image, int mode) {
  switch (mode) {
    case 1:
      return !image.IsSourceEmpty();
    case 2:
      return !image.IsOverlayEmpty();
    case 3:
      return !image.IsMaskEmpty();
    case 4:
      return true;
    default:
      return false;
  }
}

// Draws the buffer of display mode mode at 1:1: the part within area, all of
// it without one.
void DrawShownBuffer(CZvImage& image, int mode, QPainter& painter, const CRect* area) {
  if (!HasShownBuffer(image, mode)) return;
  switch (mode) {
    case 1:
      image.DrawSource(painter, 1.0f, area);
      break;
    case 2:
      image.DrawOverlay(painter, 1.0f, area);
      break;
    case 3:
      image.DrawMask(painter, 1.0f, area);
      break;
    default:
      image.DrawResult(painter, 1.0f, area);
      break;
  }
}

// The same in grey, a band of rows at a time; false without memory for a band.
bool DrawShownBufferInGrey(CZvImage& image, int mode, QPainter& painter) {
  if (!HasShownBuffer(image, mode)) return true;
  for (int top = 0; top < image.height; top += kGreyBandRows) {
    const int rows = std::min(kGreyBandRows, image.height - top);
    QImage band(image.width, rows, QImage::Format_RGB32);
    if (band.isNull()) return false;
    band.fill(Qt::white);
    {
      QPainter bandPainter(&band);
      bandPainter.translate(0, -top);
      const CRect area{0, top, image.width, top + rows};
      DrawShownBuffer(image, mode, bandPainter, &area);
    }
    for (int y = 0; y < rows; ++y) {
      auto* line = reinterpret_cast<QRgb*>(band.scanLine(y));
      for (int x = 0; x < image.width; ++x) {
        const int grey = qGray(line[x]);
        line[x] = qRgb(grey, grey, grey);
      }
    }
    painter.drawImage(QPoint(0, top), band);
  }
  return true;
}

}  // namespace

bool CPixmondeView::PrintPicture(QPainter& painter, QSize pageSize, bool grey) {
  CZvImage* image = Picture();
  if (!image || pageSize.isEmpty()) return true;
  const double scale = std::min(double(pageSize.width()) / image->width, double(pageSize.height()) / image->height);
  const double left = (pageSize.width() - image->width * scale) / 2.0;
  const double top = (pageSize.height() - image->height * scale) / 2.0;
  painter.save();
  // Drawn at 1:1 under the painter's scale: the printer gets the picture's
  // own pixels, not a page-sized enlargement.
  painter.translate(left, top);
  painter.scale(scale, scale);
  bool drawn = true;
  if (grey)
    drawn = DrawShownBufferInGrey(*image, m_displayMode, painter);
  else
    DrawShownBuffer(*image, m_displayMode, painter, nullptr);
  painter.restore();
  return drawn;
}

namespace {

const char* const kNotPrinted = "印刷できませんでした。";

// Whether printer draws the print preview's pages: the preview puts a
// recording engine in the printer's place while it asks for them.
bool IsPreviewing(QPrinter& printer) {
  const QPaintEngine* engine = printer.paintEngine();
  return engine && engine->type() == QPaintEngine::Picture;
}

// Draws the picture on printer; false when the printer could not be opened
// (a printer that is gone) or reported an error when the job was closed. A
// print to a file is written as every file of the program is, whole or not
// at all (a PDF file in a folder that cannot be written, a full disk).
bool PrintOnPrinter(CPixmondeView& view, QPrinter& printer) {
  if (!printer.outputFileName().isEmpty() && !IsPreviewing(printer)) {
    const bool grey = printer.colorMode() == QPrinter::GrayScale;
    return zv::PrintPdfFile(
        printer, [&view, grey](QPainter& painter, QSize page) { return view.PrintPicture(painter, page, grey); });
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  view.PrintPicture(painter, QSize(printer.width(), printer.height()));
  const bool closed = painter.end();
  return closed && printer.printerState() != QPrinter::Error;
}

// "印刷できませんでした。" and where to: the output file, else the printer.
void TellNotPrinted(const QPrinter& printer) {
  QString text = QString::fromUtf8(kNotPrinted);
  const QString where =
      printer.outputFileName().isEmpty() ? printer.printerName() : zv::DisplayPath(printer.outputFileName());
  if (!where.isEmpty()) text += QStringLiteral("\n”") + where + QStringLiteral("”");
  zv::MessageBox(text, zv::MB_OK, zv::MB_ICONWARNING);
}

}  // namespace

void CPixmondeView::OnFilePrint() {
  if (!Picture()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (zv::ExecDialog(dialog) != QDialog::Accepted) return;
  if (!PrintOnPrinter(*this, printer)) TellNotPrinted(printer);
}

void CPixmondeView::OnFilePrintPreview() {
  if (!Picture()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, this);
  // The dialog asks for the pages again whenever its preview changes, and
  // once more to print them, after which it closes as accepted. Only that
  // last drawing is a print: its failure is told once the dialog has closed.
  bool lastFailed = false;
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this, &lastFailed](QPrinter* target) { lastFailed = !PrintOnPrinter(*this, *target); });
  if (zv::ExecDialog(dialog) == QDialog::Accepted && lastFailed) TellNotPrinted(printer);
}
