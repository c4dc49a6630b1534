// The main window after each command whose routines can disable it (the row
// step disables it and leaves enabling to the command): enabled again when the
// command ends, by every way out. Nothing enables it between the command and
// the check; the fixture does so only before the command.
#include <QAbstractButton>

#include <functional>

#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "build_fixture.h"
#include "mosaic/background_rotation_dlg.h"
#include "mosaic/settings_dialog_support.h"
#include "mosaic/viewing_settings_dlg.h"
#include "platform/main_window_input.h"
#include "res/command_ids.h"

namespace zvtest {
namespace {

class WindowEnabledTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    for (int i = 0; i < 4; ++i) AddSolidTile(i % 2 ? 255 : 0);
    Configure(4, 3, 8, 8, 3);
  }
  void NewBackground() {
    SetBackground(MakeImage(32, 24, [](int x, int y, int c) { return (x * 9 + y * 4 + c * 30) & 0xFF; }));
  }
  // The viewing settings: count passes, a closing pause of 1 s, the
  // background hidden (grey canvas) or shown.
  void AnswerViewing(const char* count, bool hide) {
    ui.dialogHandlers.push_back([=](QDialog& q) {
      auto& d = dynamic_cast<CViewingSettingsDlg&>(q);
      Click(d, 1059);
      d.SetDlgItemText(1055, count);
      d.SetDlgItemText(1056, "0.1");
      d.SetDlgItemText(1057, "1");
      Click(d, hide ? 1062 : 1061);
      d.accept();
      return 0;
    });
  }
};

TEST_F(WindowEnabledTest, BuildsAndViewingEnableTheWindowOnEveryWayOut) {
  enum class Stop { None, InCells, InEndPause };
  const struct Case {
    const char* name;
    int command;
    bool hide;  // viewing: the grey canvas
    Stop stop;  // 中止 of the progress window, in the second viewing pass
  } cases[] = {
      {"作成（高画質）", res::ID_CREATE_HIGH_QUALITY, false, Stop::None},
      {"作成（高速）", res::ID_CREATE_FAST, false, Stop::None},
      {"観賞 on grey", res::ID_VIEW_HIGH_QUALITY, true, Stop::None},
      {"観賞（高速） on grey", res::ID_VIEW_FAST, true, Stop::None},
      {"観賞 over the background", res::ID_VIEW_HIGH_QUALITY, false, Stop::None},
      {"観賞 on grey, 中止 among the cells", res::ID_VIEW_HIGH_QUALITY, true, Stop::InCells},
      {"観賞 on grey, 中止 in the closing pause", res::ID_VIEW_HIGH_QUALITY, true, Stop::InEndPause},
      {"観賞 over the background, 中止 among the cells", res::ID_VIEW_FAST, false, Stop::InCells},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewBackground();
    ui.waits.clear();
    if (c.command == res::ID_VIEW_HIGH_QUALITY || c.command == res::ID_VIEW_FAST) AnswerViewing("2", c.hide);
    bool sawDisabled = false;
    zv::SetPumpHook([&, done = false]() mutable {
      if (!zv::IsMainWindowEnabled()) sawDisabled = true;
      if (done || c.stop == Stop::None || !doc->m_busy || doc->m_viewingPass != 1) return;
      const bool ready = c.stop == Stop::InCells ? doc->m_cellTiles.size() == 5
                                                 : !ui.waits.empty() && ui.waits.back() == 1000;
      if (!ready) return;
      done = true;
      g_pView->OnProgressAbort();
    });
    zv::EnableMainWindow();
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.command));
    zv::SetPumpHook({});
    EXPECT_TRUE(zv::IsMainWindowEnabled());
    EXPECT_EQ(doc->m_busy, 0);
    // The grey canvas is filled with the window disabled: the check has teeth.
    if (c.hide) {
      EXPECT_TRUE(sawDisabled);
    }
  }
}

TEST_F(WindowEnabledTest, OpeningTurningAndSavingEnableTheWindow) {
  const QString picture = WriteJpeg(QStringLiteral("bg.jpg"), 40, 30);
  ui.fileAnswers.push_back(picture);
  ui.dialogHandlers.push_back([](QDialog& d) {
    qobject_cast<QAbstractButton*>(dynamic_cast<CBackgroundRotationDlg&>(d).GetDlgItem(1060))->click();
    d.accept();
    return 0;
  });
  zv::EnableMainWindow();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_OPEN_BACKGROUND));
  ASSERT_EQ(doc->m_pBackground->width, 30);  // turned right
  EXPECT_TRUE(zv::IsMainWindowEnabled());

  Configure(3, 4, 10, 10, 3);
  doc->OnCreateHighQuality();
  ui.fileAnswers.push_back(dir.filePath(QStringLiteral("out.jpg")));
  zv::EnableMainWindow();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(res::ID_SAVE_MOSAIC));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.jpg"))));
  EXPECT_TRUE(zv::IsMainWindowEnabled());
}

}  // namespace
}  // namespace zvtest
