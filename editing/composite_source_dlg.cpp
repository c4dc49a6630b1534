/*
 * Dialog that lists the history states so that one can be picked as a composite source.
 * OnInitDialog fills list 1199 from the main frame's history, keeps the selected row as both the
 * initial and the chosen index, and disables OK. On each selection change the state's snapshot
 * size is checked against the current picture. A matching state is taken, and OK is enabled only
 * when it differs from the starting row; otherwise a warning is shown and the previous row is
 * selected again. LoadPreview reads the chosen snapshot, and PaintPreview fits it into pane 1064.
 */
#include "editing/composite_source_dlg.h"

#include <QFile>
#include <QPainter>

#include <algorithm>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/ui_seam.h"

namespace {
const char* const kOtherSize = "現在の画像とサイズが異なるため選択できません。";

// Without a document the path is empty.
QByteArray StatePath(int n) { return g_pDoc ? QFile::encodeName(g_pDoc->GetHistoryPath(n)) : QByteArray(); }
}  // namespace

CCompositeSourceDlg::CCompositeSourceDlg(QWidget* parent) : TemplateDialog(164, parent) {
  OnSelChange(1199, [this] { OnSelChangeList(); });
  if (zv::DialogPane* pane = GetPane(1064)) pane->onPaint = [this](QPainter& p) { PaintPreview(p); };
}

CCompositeSourceDlg::~CCompositeSourceDlg() = default;

bool CCompositeSourceDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  ResetContent(1199);
  if (g_pMainFrame) {
    for (int i = 0; i < g_pMainFrame->GetHistoryCount(); ++i) {
      AddString(1199, g_pMainFrame->GetHistoryText(i));
      if (g_pMainFrame->IsHistoryItemSelected(i)) {
        SetCurSel(1199, i);
        // If several rows report selected, the last one is kept.
        m_initialIndex = m_chosenIndex = i;
      }
    }
  }
  // OK starts disabled, because the state that is already selected is no change.
  EnableDlgItem(zv::IDOK, false);
  LoadPreview();
  return true;
}

void CCompositeSourceDlg::OnSelChangeList() {
  const int row = GetCurSel(1199);
  // No selection, or the row already chosen, does nothing.
  if (row < 0 || row == m_chosenIndex) return;
  const CZvImage* current = g_pDoc ? g_pDoc->m_pImage : nullptr;
  const QByteArray path = StatePath(row);
  // Both sizes must match the current picture. Without a document the check fails and the warning
  // is shown.
  if (current && CZvImage::ReadSnapshotWidth(path.constData()) == current->width &&
      CZvImage::ReadSnapshotHeight(path.constData()) == current->height) {
    m_chosenIndex = row;
    EnableDlgItem(zv::IDOK, m_chosenIndex != m_initialIndex);
    LoadPreview();
    return;
  }
  zv::MessageBox(QString::fromUtf8(kOtherSize));
  // The list goes back to the last accepted row.
  SetCurSel(1199, m_chosenIndex);
}

void CCompositeSourceDlg::LoadPreview() {
  // The old preview is dropped first, so a snapshot that fails to load leaves the pane empty.
  m_preview.reset();
  if (m_chosenIndex >= 0) {
    auto picture = std::make_unique<CZvImage>();
    if (picture->LoadSnapshot(StatePath(m_chosenIndex).constData())) m_preview = std::move(picture);
  }
  if (zv::DialogPane* pane = GetPane(1064)) pane->update();
}

void CCompositeSourceDlg::PaintPreview(QPainter& painter) {
  // Fitted into the pane; a state that cannot be read leaves it empty.
  if (!m_preview || m_preview->width < 1 || m_preview->height < 1) return;
  const QRect pane = painter.viewport();
  // The smaller ratio keeps the aspect: a 200 × 100 pane and a 400 × 100 picture give min(0.5, 1)
  // = 0.5.
  const float scale = std::min(float(pane.width()) / float(m_preview->width),
                               float(pane.height()) / float(m_preview->height));
  m_preview->DrawResult(painter, scale);
}
