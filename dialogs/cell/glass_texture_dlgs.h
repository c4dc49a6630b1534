// The dialogs of the pyramid and faceted glass and of the liquid (molten
// metal, illustration) and painting textures. Region variant with the wait
// cursor.
#pragma once

#include "dialogs/cell/rank_window_dlg.h"
#include "dialogs/core/effect_preview_dlg.h"

class CPyramidDlg : public CEffectPreviewDlg {
 public:
  CPyramidDlg();
  int m_blockWidth = 0, m_blockLength = 0, m_centerX = 0, m_centerY = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CGlassDlg : public CEffectPreviewDlg {
 public:
  CGlassDlg();
  int m_cellLength = 0, m_cellWidth = 0;
  int m_shape = -1;  // 0 三角形, 1 ひし形, 2 六角形

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CLiquidDlg : public CEffectPreviewDlg {
 public:
  CLiquidDlg();
  int m_mode = 0;  // 0 溶けた金属（グレー）, 1 溶けた金属（カラー）, 2 イラスト
  int m_softnessOrEffect = 0, m_glossLevel = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CPaintingDlg : public CRankWindowDlg {
 public:
  CPaintingDlg();

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

