// 観賞設定 (dialog 216): how often the viewing animation runs, how long it
// pauses after each tile and after the finished picture, and whether the
// tiles are placed on the background or on grey.
#pragma once

#include "platform/dialog.h"

class CViewingSettingsDlg : public zv::TemplateDialog {
 public:
  explicit CViewingSettingsDlg(QWidget* parent = nullptr);

  int m_repeatCount = 0;     // passes when counted, 1..100
  int m_repeatMode = -1;     // 0 回数指定, 1 無制限
  double m_placeWait = 0;    // seconds after each placed tile, 0.1..1.0
  int m_endWait = 0;         // seconds after the finished picture, 0..60
  int m_backgroundMode = -1; // 0 背景画像を表示, 1 背景画像を隠す

 protected:
  bool OnInitDialog() override;

 private:
  // The count edit is only editable while 回数指定 is chosen.
  void OnCounted() { EnableDlgItem(1055, true); }
  void OnUnlimited() { EnableDlgItem(1055, false); }
};
