/*
 * Builds the PNG save options dialog, linking its interlace check box to m_interlace.
 */
#include "image/png_save_dlg.h"

CPngSaveDlg::CPngSaveDlg() : TemplateDialog(IDD) { ExchangeCheck(IDC_INTERLACE, &m_interlace); }
