/*
 * Binds the capture settings to the controls of dialog 202, together with each value's range. Each
 * limit's edit box is enabled only while its check box is ticked. OK is enabled only while the
 * folder box holds text. The free-space label follows the text in the folder box, not m_folder.
 */
#include "capture/capture_settings_dlg.h"

#include "app/pixmonde_doc.h"

namespace {

enum : int {
  kPrefix = 1246, kInterval = 1233, kStopOnCount = 1240, kFrames = 1237, kStopOnTime = 1241, kMinutes = 1238,
  kStopOnDisk = 1234, kGB = 1239, kFolder = 1236, kBrowse = 1235, kFreeSpace = 1245,
};

}  // namespace

CCaptureSettingsDlg::CCaptureSettingsDlg(QWidget* pParent) : TemplateDialog(202, pParent) {
  Exchange(kGB, &m_limitGB, 1, 100);
  Exchange(kFrames, &m_limitFrames, 1, 20000);
  Exchange(kMinutes, &m_limitMinutes, 1, 180);
  ExchangeText(kFolder, &m_folder);
  Exchange(kInterval, &m_interval, 100, 600000);
  ExchangeCheck(kStopOnDisk, &m_stopOnDisk);
  ExchangeCheck(kStopOnCount, &m_stopOnCount);
  ExchangeCheck(kStopOnTime, &m_stopOnTime);
  ExchangeText(kPrefix, &m_prefix, 20);

  OnClicked(kStopOnCount, [this] { EnableLimit(kStopOnCount, kFrames); });
  OnClicked(kStopOnTime, [this] { EnableLimit(kStopOnTime, kMinutes); });
  OnClicked(kStopOnDisk, [this] { EnableLimit(kStopOnDisk, kGB); });
  OnClicked(kBrowse, [this] { OnBrowse(); });
}

void CCaptureSettingsDlg::EnableLimit(int checkId, int editId) {
  EnableDlgItem(editId, IsDlgButtonChecked(checkId) != 0);
}

bool CCaptureSettingsDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  UpdateFreeSpace();
  EnableLimit(kStopOnCount, kFrames);
  EnableLimit(kStopOnTime, kMinutes);
  EnableLimit(kStopOnDisk, kGB);
  // m_folderSet comes from the document, so a dialog opened with no folder set starts with OK
  // disabled.
  EnableDlgItem(zv::IDOK, m_folderSet != 0);
  return true;
}

void CCaptureSettingsDlg::OnBrowse() {
  const QString chosen =
      zv::ChooseFolder(QStringLiteral("コマ画像を保存するフォルダを指定してください。"), m_folder, this);
  // An empty answer from the chooser keeps the previous folder; the box is rewritten either way.
  if (!chosen.isEmpty()) m_folder = chosen;
  SetDlgItemText(kFolder, m_folder);
  UpdateFreeSpace();
  // The flag follows the box's text, so an empty box disables OK again.
  m_folderSet = GetDlgItemText(kFolder).isEmpty() ? 0 : 1;
  EnableDlgItem(zv::IDOK, m_folderSet != 0);
}

void CCaptureSettingsDlg::UpdateFreeSpace() {
  // Without a folder there is no drive to measure: the label keeps no number.
  const QString folder = GetDlgItemText(kFolder);
  if (folder.isEmpty()) {
    SetDlgItemText(kFreeSpace, QStringLiteral("ディスクドライブの空き容量・・・＞"));
    return;
  }
  // Kind 1 is the space this user may fill; a drive that cannot be measured reads 0.
  const quint64 bytes = CPixmondeDoc::GetDiskSpace(folder, 1);
  // Integer division by 2^30 rounds down: 1610612736 bytes shows as 1GB.
  SetDlgItemText(kFreeSpace, QStringLiteral("ディスクドライブの空き容量　・・・＞　") +
                                 QString::number(bytes / (quint64(1) << 30)) + QStringLiteral("GB"));
}
