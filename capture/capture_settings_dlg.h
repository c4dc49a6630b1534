// コマ撮り設定 (dialog 202): the frame-name prefix, the interval, the three
// stop conditions with their limits, and the folder of the frames with the
// free space of its drive. OK stays disabled until a folder is chosen.
#pragma once

#include <QString>

#include "platform/dialog.h"

class CCaptureSettingsDlg : public zv::TemplateDialog {
 public:
  explicit CCaptureSettingsDlg(QWidget* pParent = nullptr);

  // Value members, in exchange order.
  int m_limitGB = 0;        // 1..100
  int m_limitFrames = 0;    // 1..20000
  int m_limitMinutes = 0;   // 1..180
  QString m_folder;
  int m_interval = 0;       // 100..600000 ms
  int m_stopOnDisk = 0;
  int m_stopOnCount = 0;
  int m_stopOnTime = 0;
  QString m_prefix;         // at most 20 characters
  int m_folderSet = 0;      // a folder is entered; OK is enabled only then

  void OnBrowse();          // 1235 参照
  void UpdateFreeSpace();   // text 1245

 protected:
  bool OnInitDialog() override;

 private:
  void EnableLimit(int checkId, int editId);
};
