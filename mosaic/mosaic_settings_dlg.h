// フォトモザイク設定 (dialog 209): the mosaic and tile sizes, the colour
// corrections, the tile selection method with its parameters and the error
// diffusion of the dot-picture method. Derived fields (the partner side of a
// size with a locked aspect, the cell counts, the use limit) follow typing;
// 設定を保存 / 設定を開く write and read the .kzs settings file.
#pragma once

#include "platform/dialog.h"

namespace zv {
struct KzsSettings;
}

class CMosaicSettingsDlg : public zv::TemplateDialog {
 public:
  explicit CMosaicSettingsDlg(QWidget* parent = nullptr);

  // Value members, exchanged with the controls in this order.
  int m_bgWidth = 0, m_bgHeight = 0;
  int m_mosaicWidth = 0, m_mosaicHeight = 0;  // 500..1920
  int m_sampleWidth = 0, m_sampleHeight = 0;
  int m_tileWidth = 0, m_tileHeight = 0;  // 10..100
  int m_keepMosaicAspect = 0, m_keepTileAspect = 0, m_correctTiles = 0, m_correctBackground = 0;
  int m_selectionMode = -1;  // 0 最適画像, 1 使用回数を制限, 2 ドット絵
  int m_usableTiles = 0;
  int m_tileCorrection = 0, m_backgroundCorrection = 0, m_candidateCount = 0;
  int m_weight3 = 0, m_weight2 = 0, m_weight1 = 0;
  int m_blendBackground = 0;
  int m_blendPercent = 0;
  int m_colorModel = -1;  // 0 RGB, 1 HSB
  int m_shapeSlider = 0;  // 0..99; the block count is m_shapeSlider / 11 + 1
  int m_scatter = 0, m_diffusionStrength = 0;
  int m_diffusionPattern = -1;  // 0..3 presets, 4 任意設定
  int m_diffRight = 0, m_diffBelow = 0, m_diffBelowRight = 0, m_diffBelowLeft = 0;  // 0..100

  // Re-entry guards of the size handlers while they rewrite the partner edit.
  int m_lockMosaic = 0;
  int m_lockTile = 0;

  void OnChangeMosaicWidth();
  void OnChangeMosaicHeight();
  void OnChangeTileWidth();
  void OnChangeTileHeight();
  void OnChangeTotalCells();
  void EnableByMode();
  void UpdateWeightLabels();
  void SetDiffusionPreset();
  void OnDefaults();
  void OnSaveSettings();
  void OnOpenSettings();

  // What the controls show, as the settings file records it, and back.
  zv::KzsSettings ReadControls() const;
  void ApplySettings(const zv::KzsSettings& s);

 protected:
  bool OnInitDialog() override;

 private:
  void EnableCorrection(int checkId, int sliderId, int editId);
  void RunCheckHandlers();
  void UpdateUseLimit();
  void SetLargestMosaic();
  void ProposeTile(int preferred);
  bool TileFitsSample() const;
};
