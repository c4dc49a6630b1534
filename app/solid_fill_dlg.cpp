#include "app/solid_fill_dlg.h"

CSolidFillDlg::CSolidFillDlg(QWidget* parent) : parent_(parent) {}
CSolidFillDlg::~CSolidFillDlg() = default;
