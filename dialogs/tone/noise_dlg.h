// ノイズを加える: dot size and roughness typed into edits with up-down
// arrows, the type (均等 or ランダム) and the dot colour; the region is
// previewed when 表示の更新 or a type is clicked, or the region dropped.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CNoiseDlg : public CEffectPreviewDlg {
 public:
  CNoiseDlg();

  int m_size = 1;        // edit 1055, 1..10
  int m_roughness = 10;  // edit 1056, 10..10000
  int m_noiseType = -1;  // 0 均等, 1 ランダム

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
