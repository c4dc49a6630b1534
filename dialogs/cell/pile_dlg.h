// The pile dialog (195): パイル (modes 0..3), ランダムタイル (4..7) and
// 明るさパイル (8..11), each 左から右へ, 右から左へ, 上から下へ, 下から上へ.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CPileDlg : public CEffectPreviewDlg {
 public:
  CPileDlg();

  int m_mode = 0;
  int m_length = 0;              // slider 1066
  int m_shadingOrThickness = 0;  // slider 1067
  int m_tileShading = 0;         // slider 1068
  int m_gloss = -1;              // 0 光沢あり, 1 光沢なし

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
