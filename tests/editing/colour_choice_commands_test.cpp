// The colour buttons of the effect dialogs, through the real commands: OK
// applies the colour the swatch shows, also when the profile holds another
// one by the time the colour dialog is cancelled (another copy of the
// program stored its own, or this copy's choice could not be stored).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "app/command_fixture.h"
#include "dialogs/tone/noise_dlg.h"
#include "dialogs/tone/two_colour_dlg.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace {

constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

class ColourChoiceCommands : public zvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    UsePicture(zvtest::MakeImage(29, 25, [](int x, int y, int c) { return (x * 41 + y * 73 + c * 97) % 256; }));
  }
};

struct Button {
  const char* name;
  int command;
  int button, swatch;
  const char* entry;
  std::function<void(zv::TemplateDialog&)> fill;  // the dialog's other values
  std::function<void(CZvImage&, COLORREF)> routine;  // what OK runs with the colour shown
};

QColor Painted(zv::TemplateDialog& d, int swatch) {
  const QImage image = d.GetPane(swatch)->grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Cyan chosen, then the colour dialog opened again and cancelled after the
// profile changed behind the dialog; OK. In the second case the profile is a
// folder, so neither the choice nor anything else can be stored.
TEST_F(ColourChoiceCommands, OkAppliesTheColourShownAfterACancelledColourDialog) {
  const Button buttons[] = {
      {"ノイズを加える", 32842, 1057, 1048, "Noise",
       [](zv::TemplateDialog& d) {
         d.SetDlgItemInt(1055, 2);
         d.SetDlgItemInt(1056, 10);
       },
       [](CZvImage& m, COLORREF c) { m.NoiseDotsGrid(GetRValue(c), GetGValue(c), GetBValue(c), 10, 10, 2, 2); }},
      {"カラーフィルタ（２色指定）, first colour", 32972, 1057, 1048, "ColorFilter1", {},
       [](CZvImage& m, COLORREF c) { m.TwoColorFilter(GetRValue(c), GetGValue(c), GetBValue(c), 0, 0, 255); }},
      {"カラーフィルタ（２色指定）, second colour", 32972, 1072, 1063, "ColorFilter2", {},
       [](CZvImage& m, COLORREF c) { m.TwoColorFilter(255, 255, 255, GetRValue(c), GetGValue(c), GetBValue(c)); }},
  };
  for (const bool writable : {true, false}) {
    for (const Button& b : buttons) {
      SCOPED_TRACE(std::string(b.name) + (writable ? ", another copy stored green" : ", a folder for a profile"));
      QTemporaryDir home;
      std::optional<zvtest::ScopedEnv> config;
      const QString entry = QString::fromUtf8(b.entry);
      if (writable) {
        for (const char* e : {"Noise", "ColorFilter1", "ColorFilter2"})
          zv::WriteProfileString(QStringLiteral("color"), QString::fromUtf8(e), QString());
      } else {
        config.emplace("XDG_CONFIG_HOME", home.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(zv::ProfilePath()));
      }
      const QByteArray expected = ExpectedAfter([&](CZvImage& m) { b.routine(m, kCyan); });
      ui.colorRequests.clear();
      ui.colorAnswers = {kCyan, -1};
      QColor shown;
      RunFilled(b.command, [&](zv::TemplateDialog& d) {
        if (b.fill) b.fill(d);
        auto* button = static_cast<QAbstractButton*>(d.GetDlgItem(b.button));
        button->click();
        if (writable) zv::WriteProfileInt(QStringLiteral("color"), entry, int(kGreen));
        button->click();
        shown = Painted(d, b.swatch);
      });
      EXPECT_TRUE(ui.colorAnswers.empty());
      EXPECT_EQ(shown, QColor(0, 255, 255));
      EXPECT_EQ(Result(), expected);
      EXPECT_EQ(LastRow(), QString::fromUtf8(b.command == 32842 ? "ノイズを加える" : "カラーフィルタ（２色指定）"));
      // The colour dialog opens at the colour stored: the default, then green
      // where another copy stored it.
      ASSERT_EQ(ui.colorRequests.size(), 2u);
      const unsigned stored = writable ? kGreen : (b.button == 1072 ? 0xFF0000u : 0xFFFFFFu);
      EXPECT_EQ(ui.colorRequests[1], stored);
      if (writable) {
        EXPECT_EQ(zv::GetProfileInt(QStringLiteral("color"), entry, -1), int(kGreen));
      }
      EXPECT_TRUE(QFileInfo(zv::ProfilePath()).isDir() != writable);
    }
  }
}

}  // namespace
