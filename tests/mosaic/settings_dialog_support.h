// Shared set-up of the settings dialog tests: the dialog as the settings
// command fills it for a 1600 × 1200 background and a 640 × 480 sample
// picture with the document's first-run values, and a way to drive it.
#pragma once

#include <QAbstractButton>
#include <QSlider>

#include <functional>
#include <memory>

#include "mosaic/mosaic_settings_dlg.h"
#include "platform/ui_seam.h"

namespace zvtest {

inline std::unique_ptr<CMosaicSettingsDlg> FirstOpeningDialog(int usableTiles = 100) {
  auto dlg = std::make_unique<CMosaicSettingsDlg>();
  dlg->m_bgWidth = 1600;
  dlg->m_bgHeight = 1200;
  dlg->m_sampleWidth = 640;
  dlg->m_sampleHeight = 480;
  dlg->m_mosaicWidth = dlg->m_mosaicHeight = -1;
  dlg->m_tileWidth = dlg->m_tileHeight = -1;
  dlg->m_keepMosaicAspect = dlg->m_keepTileAspect = 1;
  dlg->m_correctTiles = dlg->m_correctBackground = 1;
  dlg->m_blendBackground = 0;
  dlg->m_selectionMode = 0;
  dlg->m_colorModel = 0;
  dlg->m_diffusionPattern = 0;
  dlg->m_tileCorrection = dlg->m_backgroundCorrection = dlg->m_blendPercent = 50;
  dlg->m_candidateCount = 10;
  dlg->m_scatter = 10;
  dlg->m_shapeSlider = 22;
  dlg->m_weight1 = dlg->m_weight2 = dlg->m_weight3 = 50;
  dlg->m_diffusionStrength = 100;
  dlg->m_usableTiles = usableTiles;
  return dlg;
}

// Runs the dialog modally under script; body works on the open dialog, then
// the dialog is cancelled unless body closed it. Returns DoModal's result.
inline int RunDialog(CMosaicSettingsDlg& dlg, zv::UiScript& script,
                     const std::function<void(CMosaicSettingsDlg&)>& body) {
  script.dialogHandlers.push_back([&](QDialog& d) {
    body(dynamic_cast<CMosaicSettingsDlg&>(d));
    return 0;
  });
  return dlg.DoModal();
}

// A user's click on a button, check box or radio button.
inline void Click(zv::DialogControls& d, int id) {
  auto* button = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
  if (button) button->click();
}

inline QString Text(const zv::DialogControls& d, int id) { return d.GetDlgItemText(id); }

}  // namespace zvtest
