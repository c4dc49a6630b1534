// The moving-spray dialog (191): direction and radius, previewed on the whole
// picture in a pane as large as the screen allows (a picture is never
// enlarged); in direction 5 a click in the pane sets the centre.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"
#include "dialogs/core/preview_geometry.h"

class CSprayMoveDlg : public CEffectPreviewDlg {
 public:
  CSprayMoveDlg();

  zv::RegionOrigin m_centre;  // picture column, row counted from the bottom
  int m_direction = 0;        // combo 1214
  int m_radius = 0;           // slider 1066

  // The click that sets the centre (direction 5 only), at a point of the pane.
  void ClickPane(int x, int y);

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& pane, const RowDone& rowDone) override;
};
