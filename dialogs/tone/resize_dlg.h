// 拡大・縮小: the new width and height of the picture, and the
// interpolation. The command presets the sizes to the picture's; OK stays
// disabled until one of them is edited.
#pragma once

#include "dialogs/tone/size_edits.h"
#include "platform/dialog.h"

class CResizeDlg : public zv::TemplateDialog {
 public:
  static constexpr int IDD = 193;
  static constexpr int IDC_WIDTH = 1218;
  static constexpr int IDC_HEIGHT = 1219;
  static constexpr int IDC_KEEP_ASPECT = 1192;
  static constexpr int IDC_INTERPOLATION = 1214;
  static constexpr int IDC_INTERPOLATION_LABEL = 1048;
  static constexpr int IDC_ADVICE = 1057;

  explicit CResizeDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  int m_newHeight = 0;       // 1..30000
  int m_newWidth = 0;        // 1..30000
  int m_interpolation = -1;  // 0 nearest neighbour, 1 bilinear

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  zv::SizeEdits m_sizes;
};
