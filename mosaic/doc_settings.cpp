// The settings command of the document (33094) and its update rule.
#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/zv_image.h"
#include "mosaic/mosaic_settings_dlg.h"
#include "mosaic/settings_size_proposal.h"

// Both capture checks are false while no view exists.
bool CPixmondeDoc::IsCaptureRunning() const { return g_pView && g_pView->m_captureActive; }
bool CPixmondeDoc::IsCaptureRangeShown() const { return g_pView && g_pView->m_rangeShown; }

// Needs a sample picture and a background, and the background must be the picture shown.
void CPixmondeDoc::OnUpdateMosaicSettings(zv::CmdUI& ui) {
  ui.Enable(m_pImage && m_pBackground && m_showingBackground == 1 && !m_busy && !IsCaptureRunning() &&
            !IsCaptureRangeShown());
}

// Copies the document's values into the dialog and copies them back only on OK. A cancelled dialog
// leaves every setting, including m_settingsDone, unchanged.
void CPixmondeDoc::OnMosaicSettings() {
  if (m_busy) return;
  CMosaicSettingsDlg dlg;
  // A missing background or sample picture gives a size of 0, which the dialog treats as having no
  // aspect to follow.
  dlg.m_bgWidth = m_pBackground ? m_pBackground->width : 0;
  dlg.m_bgHeight = m_pBackground ? m_pBackground->height : 0;
  dlg.m_mosaicWidth = m_mosaicWidth;
  dlg.m_mosaicHeight = m_mosaicHeight;
  dlg.m_sampleWidth = m_pImage ? m_pImage->width : 0;
  dlg.m_sampleHeight = m_pImage ? m_pImage->height : 0;
  dlg.m_tileWidth = m_tileWidth;
  dlg.m_tileHeight = m_tileHeight;
  dlg.m_keepMosaicAspect = m_keepMosaicAspect;
  dlg.m_keepTileAspect = m_keepTileAspect;
  dlg.m_correctTiles = m_correctTiles;
  dlg.m_correctBackground = m_correctBackground;
  dlg.m_blendBackground = m_blendBackground;
  dlg.m_selectionMode = m_selectionMode;
  dlg.m_colorModel = m_colorModel;
  dlg.m_diffusionPattern = m_diffusionPattern;
  dlg.m_tileCorrection = m_tileCorrection;
  dlg.m_backgroundCorrection = m_backgroundCorrection;
  dlg.m_blendPercent = m_blendPercent;
  dlg.m_candidateCount = m_candidateCount;
  dlg.m_scatter = m_scatter;
  // Grid d maps to slider 11·(d−1), so grid 3 gives 22, and 22 / 11 + 1 gives 3 back. The slider
  // range 0–99 covers grids 1 to 10.
  dlg.m_shapeSlider = 11 * (m_shapeGrid - 1);
  dlg.m_weight1 = m_weight1;
  dlg.m_weight2 = m_weight2;
  dlg.m_weight3 = m_weight3;
  dlg.m_diffusionStrength = m_diffusionStrength;
  dlg.m_diffRight = m_diffRight;
  dlg.m_diffBelowRight = m_diffBelowRight;
  dlg.m_diffBelow = m_diffBelow;
  dlg.m_diffBelowLeft = m_diffBelowLeft;
  // The dialog's usable tile count is the number of nonzero entries in m_tileEnabled.
  dlg.m_usableTiles = static_cast<int>(std::count_if(m_tileEnabled.begin(), m_tileEnabled.end(),
                                                     [](int enabled) { return enabled != 0; }));

  if (dlg.DoModal() != zv::IDOK) return;

  m_mosaicWidth = dlg.m_mosaicWidth;
  m_mosaicHeight = dlg.m_mosaicHeight;
  m_tileWidth = dlg.m_tileWidth;
  m_tileHeight = dlg.m_tileHeight;
  m_keepMosaicAspect = dlg.m_keepMosaicAspect;
  m_keepTileAspect = dlg.m_keepTileAspect;
  m_correctTiles = dlg.m_correctTiles;
  m_correctBackground = dlg.m_correctBackground;
  m_blendBackground = dlg.m_blendBackground;
  m_selectionMode = dlg.m_selectionMode;
  m_colorModel = dlg.m_colorModel;
  m_diffusionPattern = dlg.m_diffusionPattern;
  m_tileCorrection = dlg.m_tileCorrection;
  m_backgroundCorrection = dlg.m_backgroundCorrection;
  m_blendPercent = dlg.m_blendPercent;
  m_candidateCount = dlg.m_candidateCount;
  m_scatter = dlg.m_scatter;
  m_weight1 = dlg.m_weight1;
  m_weight2 = dlg.m_weight2;
  m_weight3 = dlg.m_weight3;
  m_diffusionStrength = dlg.m_diffusionStrength;
  m_diffRight = dlg.m_diffRight;
  m_diffBelowRight = dlg.m_diffBelowRight;
  m_diffBelow = dlg.m_diffBelow;
  m_diffBelowLeft = dlg.m_diffBelowLeft;

  // The mosaic is cut down to whole cells (the tile sizes are at least 10),
  // but never below the smallest size the dialog accepts: a side that would
  // fall short takes one cell more, so the next opening shows sizes that OK
  // accepts again.
  m_columns = zv::WholeCells(m_mosaicWidth, m_tileWidth, zv::kMosaicSideMin);
  // The width is rewritten as tile width × columns, so with 27 columns of 36 it becomes 972.
  m_mosaicWidth = m_tileWidth * m_columns;
  m_rows = zv::WholeCells(m_mosaicHeight, m_tileHeight, zv::kMosaicSideMin);
  m_mosaicHeight = m_tileHeight * m_rows;
  // Slider positions between multiples of 11 round down, so 30 gives grid 3.
  m_shapeGrid = dlg.m_shapeSlider / 11 + 1;
  // The tile list box shows one line per entry of the tile list.
  const int listCount = static_cast<int>(m_tilePaths.size());
  // The candidate count never exceeds the number of list entries. With an empty list it becomes 0.
  if (listCount < m_candidateCount) m_candidateCount = listCount;
  // Set only on OK.
  m_settingsDone = 1;
}
