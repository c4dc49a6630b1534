// The dialogs of the shaded cell mosaics and of the circle mosaic: beads,
// crystal, twill (two weaves), cylinder, chocolate bar, circles. Region
// variant with the wait cursor; the result members hold the user's values
// after OK (radio groups −1 until then).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CBeadsDlg : public CEffectPreviewDlg {
 public:
  CBeadsDlg();
  int m_radius = 0, m_light = 0, m_shade = 0, m_squareness = 0;
  int m_overlap = -1;  // 0 シングル, 1 ダブル

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CCrystalDlg : public CEffectPreviewDlg {
 public:
  CCrystalDlg();
  int m_radius = 0, m_light = 0, m_shade = 0;
  int m_type = -1;  // 0 上向き, 1 下向き

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CTwillDlg : public CEffectPreviewDlg {
 public:
  CTwillDlg();
  int m_mode = 0;  // 0 縦横組織, 1 斜め組織
  int m_radius = 0, m_light = 0, m_shade = 0;
  int m_type = -1;  // the type radio's index in the group's order

  // The weave code of a type index, and the factor its shade slider takes.
  static int WeaveCode(int type);
  static double ShadeFactor(int type);

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CCylinderDlg : public CEffectPreviewDlg {
 public:
  CCylinderDlg();
  int m_feedDirection = -1;   // 0 横送り, 1 縦送り
  int m_roundDirection = -1;  // 0 縦, 1 横
  int m_width = 0, m_length = 0, m_light = 0, m_shade = 0, m_feed = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CChocolateDlg : public CEffectPreviewDlg {
 public:
  CChocolateDlg();
  int m_width = 0, m_length = 0, m_depth = 0, m_relief = 0, m_feed = 0;
  int m_feedDirection = -1;  // 0 横送り, 1 縦送り

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;

 private:
  void RerangeDepth();
};

class CCircleMosaicDlg : public CEffectPreviewDlg {
 public:
  CCircleMosaicDlg();
  int m_radius = 0, m_squareness = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};
