// CCompositeSourceDlg (dialog 164, 合成画像の設定): picks the history state
// that compose mode blends into the current picture. The list shows the
// history rows with the current state selected; a state of another size
// than the current picture cannot be chosen. The preview shows the chosen
// state from its file without touching the current picture.
#pragma once

#include <memory>

#include "platform/dialog.h"

class CZvImage;

class CCompositeSourceDlg : public zv::TemplateDialog {
 public:
  explicit CCompositeSourceDlg(QWidget* parent = nullptr);
  ~CCompositeSourceDlg() override;

  int m_initialIndex = -1;  // the history row selected when the dialog opened
  int m_chosenIndex = -1;   // the row chosen; -1 none

  // LBN_SELCHANGE of list 1199: takes the row selected in the list.
  void OnSelChangeList();
  // The picture the preview shows (nullptr when none could be read).
  const CZvImage* PreviewPicture() const { return m_preview.get(); }

 protected:
  bool OnInitDialog() override;

 private:
  void LoadPreview();
  void PaintPreview(QPainter& painter);

  std::unique_ptr<CZvImage> m_preview;
};
