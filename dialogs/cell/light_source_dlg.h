// The light source and picture frame dialog (174): a sphere light (mode 0),
// a cross laser (1) or a picture frame (2) on the whole picture scaled into
// the pane; a click in the pane moves the light, on release. The colour is
// kept in the profile per mode.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CLightSourceDlg : public CEffectPreviewDlg {
 public:
  CLightSourceDlg();

  int m_mode = 0;
  int m_lightX = 0;  // picture column
  int m_lightY = 0;  // picture row counted from the bottom row
  int m_size = 0;    // slider 1066: inner radius or frame width
  int m_spread = 0;  // slider 1067: outer radius

  // The click that moves the light, at a point of the pane.
  void ClickPane(int x, int y);

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& pane, const RowDone& rowDone) override;
};
