// コマ撮り設定: range checks on OK, the prefix length, the folder choice that
// enables OK, the free-space text and the limit edits following their checks.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "capture/capture_settings_dlg.h"
#include "capture/disk_space.h"
#include "platform/ui_seam.h"

namespace {

// Clicks only when the id names a button; any other control, or none, makes this a silent no-op,
// so a wrong id only shows up as a failed expectation afterwards.
void Click(zv::DialogControls& d, int id) {
  if (auto* button = qobject_cast<QAbstractButton*>(d.GetDlgItem(id))) button->click();
}

// Each test gets a dialog preloaded with all three limits checked, a 1000 interval and the pic_
// prefix, plus a disk-space probe that logs every directory asked about and answers freeBytes only
// for kDiskAvailable, 0 for any other kind.
struct CaptureSettings : ::testing::Test {
  CaptureSettings() {
    previous = zv::SetDiskSpaceProbe([this](const QString& dir, int kind) {
      probed.push_back(dir);
      return kind == zv::kDiskAvailable ? freeBytes : 0;
    });
    dlg.m_limitGB = 1;
    dlg.m_limitFrames = 1000;
    dlg.m_limitMinutes = 10;
    dlg.m_interval = 1000;
    dlg.m_stopOnDisk = dlg.m_stopOnCount = dlg.m_stopOnTime = 1;
    dlg.m_prefix = "pic_";
  }
  // Puts back the probe that was installed before, so later tests do not call into this destroyed
  // fixture.
  ~CaptureSettings() override { zv::SetDiskSpaceProbe(previous); }

  // Runs the dialog; body works on it while it is open. Returns DoModal's result.
  int Run(const std::function<void(CCaptureSettingsDlg&)>& body) {
    // The handler is queued before DoModal so it runs inside the open dialog; it holds body by
    // reference, so it has to be used during this call.
    ui.dialogHandlers.push_back([&](QDialog& d) {
      body(dynamic_cast<CCaptureSettingsDlg&>(d));
      return 0;
    });
    return dlg.DoModal();
  }

  zv::UiScript ui;
  CCaptureSettingsDlg dlg;
  // 59 × 2^30 / 10 = 6335076761 bytes by integer division; the free-space text expects 5GB for it,
  // so the shown figure drops the fraction rather than rounding up to 6.
  quint64 freeBytes = quint64(59) * (quint64(1) << 30) / 10;  // 5.9 × 2^30
  std::vector<QString> probed;
  zv::DiskSpaceProbe previous;
};

TEST_F(CaptureSettings, OkStaysDisabledUntilAFolderIsChosen) {
  int result = Run([&](CCaptureSettingsDlg& d) {
    EXPECT_FALSE(d.IsDlgItemEnabled(zv::IDOK));
    EXPECT_EQ(d.GetDlgItemText(1245), QStringLiteral("ディスクドライブの空き容量・・・＞"));
    // Answers are taken one per browse: the null QString first stands for a cancelled folder
    // choice, the path second for a chosen one.
    ui.folderAnswers = {QString(), QStringLiteral("/data/frames")};
    Click(d, 1235);  // cancelled: still no folder
    EXPECT_FALSE(d.IsDlgItemEnabled(zv::IDOK));
    Click(d, 1235);
    EXPECT_TRUE(d.IsDlgItemEnabled(zv::IDOK));
    EXPECT_EQ(d.GetDlgItemText(1236), QStringLiteral("/data/frames"));
    EXPECT_EQ(d.GetDlgItemText(1245), QStringLiteral("ディスクドライブの空き容量　・・・＞　5GB"));
    d.accept();
  });
  EXPECT_EQ(result, zv::IDOK);
  EXPECT_EQ(dlg.m_folder, QStringLiteral("/data/frames"));
  EXPECT_EQ(dlg.m_folderSet, 1);
  EXPECT_EQ(ui.folderTitles.value(0), QStringLiteral("コマ画像を保存するフォルダを指定してください。"));
  EXPECT_EQ(probed.back(), QStringLiteral("/data/frames"));
}

// Each case reopens the same dialog with one bad field; the refused accept must leave it open with
// exactly one message, so only the reject after it closes the dialog and DoModal returns IDCANCEL.
TEST_F(CaptureSettings, OutOfRangeValuesAreRefusedOnOk) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {1233, "99", "100 から 600000 までの整数を入力してください。"},
      {1233, "600001", "100 から 600000 までの整数を入力してください。"},
      {1237, "20001", "1 から 20000 までの整数を入力してください。"},
      {1238, "0", "1 から 180 までの整数を入力してください。"},
      {1239, "101", "1 から 100 までの整数を入力してください。"},
  };
  dlg.m_folder = "/data/frames";
  dlg.m_folderSet = 1;
  for (const Case& c : cases) {
    ui.messages.clear();
    int result = Run([&](CCaptureSettingsDlg& d) {
      d.SetDlgItemText(c.id, QString::fromUtf8(c.text));
      d.accept();
      d.reject();
    });
    EXPECT_EQ(result, zv::IDCANCEL) << c.id;
    ASSERT_EQ(ui.messages.size(), 1u) << c.id;
    EXPECT_EQ(ui.messages[0], QString::fromUtf8(c.message)) << c.id;
  }
  EXPECT_EQ(dlg.m_interval, 1000);  // nothing was taken over
}

TEST_F(CaptureSettings, UncheckedLimitIsDisabledButStillChecked) {
  dlg.m_folder = "/data/frames";
  dlg.m_folderSet = 1;
  Run([&](CCaptureSettingsDlg& d) {
    EXPECT_TRUE(d.IsDlgItemEnabled(1237));
    EXPECT_FALSE(d.IsDlgItemEnabled(1234));  // the free-space stop cannot be switched off here
    EXPECT_TRUE(d.IsDlgItemEnabled(1239));   // ...and its limit follows the check
    // 1240 is the frame-count check: clicking it clears m_stopOnCount and disables edit 1237, yet
    // that edit is still range-checked on accept, and only the second accept, with 5, closes the
    // dialog.
    Click(d, 1240);
    EXPECT_FALSE(d.IsDlgItemEnabled(1237));
    d.SetDlgItemText(1237, "0");
    d.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QStringLiteral("1 から 20000 までの整数を入力してください。"));
    d.SetDlgItemText(1237, "5");
    d.accept();
  });
  EXPECT_EQ(dlg.m_stopOnCount, 0);
  EXPECT_EQ(dlg.m_limitFrames, 5);
}

TEST_F(CaptureSettings, PrefixTakesAtMostTwentyCharacters) {
  dlg.m_folder = "/data/frames";
  dlg.m_folderSet = 1;
  const QString typed = QStringLiteral("abcdefghijklmnopqrstu");  // 21 characters
  int result = Run([&](CCaptureSettingsDlg& d) {
    auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(1246));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    // Typing key by key goes through the edit's own input limit, so the 21st character is dropped
    // as it is typed, before accept.
    QTest::keyClicks(edit, typed);
    EXPECT_EQ(edit->text(), typed.left(20));
    d.accept();
  });
  EXPECT_EQ(result, zv::IDOK);
  EXPECT_EQ(dlg.m_prefix, typed.left(20));
}

}  // namespace
