// Printing the picture view: the picture is scaled to fit the page.
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "app/pixmonde_view.h"
#include "app/view_support.h"
#include "image/zv_image.h"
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
void PrintOnPrinter(CPixmondeView& view, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  view.PrintPicture(painter, QSize(printer.width(), printer.height()));
  painter.end();
}
}  // namespace

void CPixmondeView::OnFilePrint() {
  if (!Picture()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (zv::ExecDialog(dialog) != QDialog::Accepted) return;
  PrintOnPrinter(*this, printer);
}

void CPixmondeView::OnFilePrintPreview() {
  if (!Picture()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintOnPrinter(*this, *target); });
  zv::ExecDialog(dialog);
}
