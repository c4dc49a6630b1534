/*
 * Builds the TIFF options dialog, binding its radio group to m_compression.
 */
#include "image/tiff_save_dlg.h"

CTiffSaveDlg::CTiffSaveDlg() : TemplateDialog(IDD) { ExchangeRadio(IDC_NONE, &m_compression); }
