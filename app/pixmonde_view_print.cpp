// Printing the picture view: the picture is scaled to fit the page.
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "app/pixmonde_view.h"
#include "app/view_support.h"
#include "image/zv_image.h"
#include "platform/native_path.h"
#include "platform/ui_seam.h"

void CPixmondeView::PrintPicture(QPainter& painter, QSize pageSize) {
  CZvImage* image = Picture();
  if (!image || pageSize.isEmpty()) return;
  const double scale = std::min(double(pageSize.width()) / image->width, double(pageSize.height()) / image->height);
  const double left = (pageSize.width() - image->width * scale) / 2.0;
  const double top = (pageSize.height() - image->height * scale) / 2.0;
  painter.save();
  // Drawn at 1:1 under the painter's scale: the printer gets the picture's
  // own pixels, not a page-sized enlargement.
  painter.translate(left, top);
  painter.scale(scale, scale);
  switch (m_displayMode) {
    case 1:
      if (!image->IsSourceEmpty()) image->DrawSource(painter, 1.0f);
      break;
    case 2:
      if (!image->IsOverlayEmpty()) image->DrawOverlay(painter, 1.0f);
      break;
    case 3:
      if (!image->IsMaskEmpty()) image->DrawMask(painter, 1.0f);
      break;
    case 4:
      image->DrawResult(painter, 1.0f);
      break;
    default:
      break;
  }
  painter.restore();
}

namespace {

const char* const kNotPrinted = "印刷できませんでした。";

// Draws the picture on printer; false when the printer could not be opened
// (a PDF file in a folder that cannot be written, a printer that is gone) or
// reported an error when the job was closed.
bool PrintOnPrinter(CPixmondeView& view, QPrinter& printer) {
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
