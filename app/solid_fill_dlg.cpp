#include "app/solid_fill_dlg.h"

#include <QColor>
#include <QPainter>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "platform/dialog_pane.h"
#include "platform/profile.h"
#include "platform/stored_colour.h"

namespace {

const QString kSection = QStringLiteral("color");
const QString kEntry = QStringLiteral("NewSolid");

}  // namespace

CSolidFillDlg::CSolidFillDlg(QWidget* parent) : TemplateDialog(IDD, parent) {
  Exchange(IDC_WIDTH, &m_width, 1, 30000);
  Exchange(IDC_LENGTH, &m_length, 1, 30000);
  OnClicked(IDC_COLOR_BUTTON, [this] { OnColorButton(); });
  GetPane(IDC_SWATCH)->onPaint = [this](QPainter& p) {
    p.fillRect(GetPane(IDC_SWATCH)->rect(), QColor(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)));
  };
}

CSolidFillDlg::~CSolidFillDlg() = default;

bool CSolidFillDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  m_color = COLORREF(zv::GetProfileInt(kSection, kEntry, 255));
  const bool sizes = g_pDoc && g_pDoc->m_newImageFlag != 0;
  EnableDlgItem(IDC_WIDTH, sizes);
  EnableDlgItem(IDC_LENGTH, sizes);
  GetPane(IDC_SWATCH)->update();
  return true;
}

void CSolidFillDlg::OnColorButton() {
  // The colour dialog starts from the stored colour (white before any was
  // stored); the swatch's colour, which OK fills, changes only by a choice.
  if (!zv::ChooseStoredColor(kEntry, 0xFFFFFF, &m_color, this)) return;
  GetPane(IDC_SWATCH)->update();
}
