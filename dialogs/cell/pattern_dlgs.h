// The dialogs of the lattice patterns, the regular polygon mosaics and the
// random polygon mosaics. Region variant with the wait cursor; the pattern
// dialog also has the background colour (profile "color", "CircleNew").
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CPatternDlg : public CEffectPreviewDlg {
 public:
  CPatternDlg();
  int m_mode = 0;  // 0 円板 … 6 柄入りの蜂の巣, set by the command
  int m_interval = 0, m_radius = 0, m_brightness = 0, m_shading = 0, m_lightPosition = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CPolygonMosaicDlg : public CEffectPreviewDlg {
 public:
  CPolygonMosaicDlg();
  int m_mode = 0;  // 0 triangles, 1 diamonds, 2 hexagons
  int m_side = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};

class CRandomPolygonDlg : public CEffectPreviewDlg {
 public:
  CRandomPolygonDlg();
  int m_mode = 0;  // 0 triangles, 1 quadrilaterals
  int m_imageWidth = 0, m_imageHeight = 0, m_finenessMin = 0, m_finenessMax = 0;
  int m_fineness = 0;  // cells across the whole picture

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};
