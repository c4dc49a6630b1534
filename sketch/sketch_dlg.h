// The ink and sketch dialog (178), shared by the ten commands: m_mode picks
// the caption, which sliders show, their labels, ranges and start values,
// and the preview's chain. The strength slider's range follows the
// sensitivity at every change.
#pragma once

#include <array>

#include "dialogs/core/effect_preview_dlg.h"
#include "sketch/sketch_chains.h"

namespace zv {

// The direction radios of both dialogs in direction order (左上 .. 右下,
// 中央 hidden at index 4).
inline constexpr std::array<int, 9> kDirectionRadios = {1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195};

// The index of the first checked direction radio, −1 when none is.
int CheckedDirection(const DialogControls& dialog);

}  // namespace zv

class CSketchDlg : public CEffectPreviewDlg {
 public:
  CSketchDlg();

  int m_mode = 0;  // set by the command before DoModal: 0 カラーインク .. 9 コンテ画
  int m_direction = -1;
  int m_sensitivity = 0;
  int m_strength = 0;
  int m_texture = 0;    // 曖昧さ, 筆圧 or 粗さ
  int m_tone = 0;       // 明るさ or 濃度
  int m_crispness = 0;  // くっきり

  // The values as the chains take them.
  zv::SketchValues Values() const;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};
