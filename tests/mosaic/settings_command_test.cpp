// The settings command of the document (33094): what it hands the dialog,
// what OK derives, what Cancel keeps, and when the command is enabled.
#include <gtest/gtest.h>

#include "app/pixmonde_doc.h"
#include "doc_frame_fixture.h"
#include "image/jpeg_builder.h"
#include "mosaic/settings_dialog_support.h"
#include "support/test_helpers.h"

namespace {

using zvtest::Click;
using zvtest::Text;

struct SettingsCommand : ::testing::Test {
  SettingsCommand() {
    doc.m_pBackground = zvtest::MakeSolid(1000, 700, 0, 0, 0).release();
    doc.m_pImage = zvtest::MakeSolid(64, 48, 0, 0, 0).release();
    doc.m_tilePaths = {"a.jpg", "b.jpg", "c.jpg"};
    doc.m_tileEnabled = {1, 0, 2};
  }
  CPixmondeDoc doc;
  zv::UiScript script;

  void Script(std::function<void(CMosaicSettingsDlg&)> body) {
    script.dialogHandlers.push_back([body](QDialog& d) {
      body(dynamic_cast<CMosaicSettingsDlg&>(d));
      return 0;
    });
  }
};

TEST_F(SettingsCommand, DialogOpensOnTheDocumentsValues) {
  doc.m_mosaicWidth = 900;
  doc.m_mosaicHeight = 630;
  doc.m_tileWidth = 20;
  doc.m_tileHeight = 15;
  doc.m_shapeGrid = 3;
  doc.m_selectionMode = 1;
  doc.m_weight2 = 7;
  Script([](CMosaicSettingsDlg& d) {
    EXPECT_EQ(Text(d, 1055) + "x" + Text(d, 1056), "1000x700");
    EXPECT_EQ(Text(d, 1059) + "x" + Text(d, 1060), "64x48");
    EXPECT_EQ(Text(d, 1057) + "x" + Text(d, 1058), "900x630");
    EXPECT_EQ(Text(d, 1061) + "x" + Text(d, 1062), "20x15");
    EXPECT_EQ(d.GetSliderPos(1273), 22);
    EXPECT_EQ(Text(d, 1063), "2");  // entries whose enabled flag is not 0
    EXPECT_EQ(Text(d, 1065), "945");  // 45 × 42 cells over 2 tiles, rounded up
    EXPECT_EQ(Text(d, 1260), "7");
  });
  doc.OnMosaicSettings();
  EXPECT_EQ(script.dialogsShown, 1);
  EXPECT_EQ(doc.m_settingsDone, 0);
}

TEST_F(SettingsCommand, OkCutsTheMosaicToWholeCellsAndConfirms) {
  doc.m_candidateCount = 10;
  Script([](CMosaicSettingsDlg& d) {
    Click(d, 1247);
    Click(d, 1248);
    d.SetDlgItemText(1057, "1000");
    d.SetDlgItemText(1058, "700");
    d.SetDlgItemText(1061, "36");
    d.SetDlgItemText(1062, "36");
    d.SetSliderPos(1273, 33);
    d.SetSliderPos(1253, 50);
    Click(d, 1072);
    d.accept();
  });
  doc.OnMosaicSettings();
  EXPECT_EQ(doc.m_columns, 27);
  EXPECT_EQ(doc.m_rows, 19);
  EXPECT_EQ(doc.m_mosaicWidth, 972);
  EXPECT_EQ(doc.m_mosaicHeight, 684);
  EXPECT_EQ(doc.m_tileWidth, 36);
  EXPECT_EQ(doc.m_tileHeight, 36);
  EXPECT_EQ(doc.m_keepMosaicAspect, 0);
  EXPECT_EQ(doc.m_keepTileAspect, 0);
  EXPECT_EQ(doc.m_shapeGrid, 4);
  EXPECT_EQ(doc.m_candidateCount, 3);  // lowered to the three list entries
  EXPECT_EQ(doc.m_selectionMode, 2);
  EXPECT_EQ(doc.m_diffRight, 7);  // the preset the dialog showed
  EXPECT_EQ(doc.m_settingsDone, 1);
}

TEST_F(SettingsCommand, CandidateCountWithinTheListIsKept) {
  doc.m_tilePaths.resize(40);
  doc.m_candidateCount = 25;
  Script([](CMosaicSettingsDlg& d) { d.accept(); });
  doc.OnMosaicSettings();
  EXPECT_EQ(doc.m_settingsDone, 1);
  EXPECT_EQ(doc.m_candidateCount, 25);
  EXPECT_EQ(doc.m_mosaicWidth, 1908);  // 1920 cut to 53 cells of 36
}

// The first opening offers 1920 on the background's longer side and derives
// the other: OK accepts the offer whatever the shape (landscape unchanged).
// 初期値に戻す offers the same.
TEST_F(SettingsCommand, FirstOfferPutsTheLargestSizeOnTheLongerSide) {
  const struct {
    int bw, bh;
    const char *width, *height;
    int columns, rows;  // of 36 × 27 tiles (a 64 × 48 sample)
  } cases[] = {
      {1600, 1200, "1920", "1440", 53, 53},
      {1200, 1600, "1440", "1920", 40, 71},
      {1000, 1000, "1920", "1920", 53, 71},
  };
  for (const auto& c : cases) {
    for (bool defaultsButton : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.bw << "x" << c.bh << (defaultsButton ? " 初期値に戻す" : ""));
      delete doc.m_pBackground;
      doc.m_pBackground = zvtest::MakeSolid(c.bw, c.bh, 0, 0, 0).release();
      doc.m_mosaicWidth = doc.m_mosaicHeight = -1;
      doc.m_tileWidth = doc.m_tileHeight = -1;
      doc.m_settingsDone = 0;
      script.messages.clear();
      Script([&](CMosaicSettingsDlg& d) {
        if (defaultsButton) {
          d.SetDlgItemText(1057, "700");  // whatever was typed before
          Click(d, 1267);
          d.SetDlgItemText(1061, "36");
        }
        EXPECT_EQ(Text(d, 1057), c.width);
        EXPECT_EQ(Text(d, 1058), c.height);
        d.accept();
      });
      doc.OnMosaicSettings();
      EXPECT_TRUE(script.messages.empty());
      EXPECT_EQ(doc.m_settingsDone, 1);
      EXPECT_EQ(doc.m_columns, c.columns);
      EXPECT_EQ(doc.m_rows, c.rows);
    }
  }
}

TEST_F(SettingsCommand, CancelOrBusyChangesNothing) {
  Script([](CMosaicSettingsDlg& d) {
    Click(d, 1267);
    d.reject();
  });
  doc.OnMosaicSettings();
  EXPECT_EQ(script.dialogsShown, 1);
  EXPECT_EQ(doc.m_mosaicWidth, -1);
  EXPECT_EQ(doc.m_tileWidth, -1);
  EXPECT_EQ(doc.m_columns, 0);
  EXPECT_EQ(doc.m_shapeGrid, 3);
  EXPECT_EQ(doc.m_settingsDone, 0);

  doc.m_busy = 1;
  doc.OnMosaicSettings();
  EXPECT_EQ(script.dialogsShown, 1);
}

TEST_F(SettingsCommand, EnabledWithBothPicturesOnTheBackgroundSideWhenIdle) {
  zv::CmdUI ui{33094};
  ASSERT_TRUE(doc.UpdateCommand(ui));
  EXPECT_TRUE(ui.enabled);
  auto state = [&] {
    zv::CmdUI u{33094};
    doc.UpdateCommand(u);
    return u.enabled;
  };
  doc.m_busy = 1;
  EXPECT_FALSE(state());
  doc.m_busy = 0;
  doc.m_showingBackground = 0;
  EXPECT_FALSE(state());
  doc.m_showingBackground = 1;
  CZvImage* image = doc.m_pImage;
  doc.m_pImage = nullptr;
  EXPECT_FALSE(state());
  doc.m_pImage = image;
  CZvImage* background = doc.m_pBackground;
  doc.m_pBackground = nullptr;
  EXPECT_FALSE(state());
  doc.m_pBackground = background;
  EXPECT_TRUE(state());

  Script([](CMosaicSettingsDlg& d) { d.accept(); });
  EXPECT_TRUE(doc.HandleCommand(33094));
  EXPECT_EQ(doc.m_settingsDone, 1);
}

// A tile folder whose newest file cannot be read (cut short, or empty) leaves
// that file selected and the current picture empty: the sample has no shape.
// The dialog then shows the tile size as it stood (a square of 36 before
// any was set), never a negative size or count, and OK takes what it shows.
// Typing a tile side leaves the other as it is and the counts follow.
struct BrokenTileCase {
  const char* name;
  bool empty;                 // the newest file: empty, or a JPEG cut short
  int tileWidth, tileHeight;  // the document's before the command
  const char* shown;          // tile width x height, columns x rows = cells
  const char* typed;          // the same after typing the width 20
};

class SettingsWithBrokenTile : public zvtest::DocFrameTest, public ::testing::WithParamInterface<BrokenTileCase> {
 protected:
  // Tile, counts and cells as the dialog shows them; no field shows a
  // negative number.
  static std::string Shown(CMosaicSettingsDlg& d) {
    for (int id : {1057, 1058, 1059, 1060, 1061, 1062, 1064, 1066, 1067})
      EXPECT_FALSE(Text(d, id).startsWith(QLatin1Char('-'))) << id << ": " << Text(d, id).toStdString();
    return (Text(d, 1061) + "x" + Text(d, 1062) + " " + Text(d, 1066) + "x" + Text(d, 1067) + "=" + Text(d, 1064))
        .toStdString();
  }
};

void PrintTo(const BrokenTileCase& c, std::ostream* out) { *out << c.name; }

TEST_P(SettingsWithBrokenTile, ShowsNoNegativeNumberAndOkTakesWhatItShows) {
  const BrokenTileCase& c = GetParam();
  WriteJpeg(QStringLiteral("tiles/a.jpg"), 64, 48);
  const QByteArray newest = c.empty ? QByteArray() : jpegtest::CutShort(jpegtest::Saved(64, 48, false));
  ASSERT_TRUE(zvtest::WriteFile(dir.filePath(QStringLiteral("tiles/b.jpg")), newest));
  ui.folderAnswers.push_back(dir.filePath(QStringLiteral("tiles")));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33099));
  ASSERT_NE(doc->m_pImage, nullptr);
  ASSERT_EQ(doc->m_pImage->width, 0);
  doc->m_pBackground = zvtest::MakeSolid(1600, 1200, 0, 0, 0).release();
  doc->m_showingBackground = 1;
  doc->m_tileWidth = c.tileWidth;
  doc->m_tileHeight = c.tileHeight;

  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    auto& d = dynamic_cast<CMosaicSettingsDlg&>(dialog);
    EXPECT_EQ(Text(d, 1059) + "x" + Text(d, 1060), "0x0");
    EXPECT_EQ(Shown(d), c.shown);
    for (const char* typing : {"", "2", "20"}) d.SetDlgItemText(1061, typing);
    EXPECT_EQ(Shown(d), c.typed);
    d.reject();
    return 0;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33094));
  EXPECT_EQ(doc->m_settingsDone, 0);

  ui.dialogHandlers.push_back([](QDialog& d) {
    d.accept();  // at once
    return 0;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(33094));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
  EXPECT_EQ(doc->m_settingsDone, 1);
  const std::string shown = c.shown;
  EXPECT_EQ(std::to_string(doc->m_tileWidth) + "x" + std::to_string(doc->m_tileHeight),
            shown.substr(0, shown.find(' ')));
  EXPECT_EQ(std::to_string(doc->m_columns) + "x" + std::to_string(doc->m_rows),
            shown.substr(shown.find(' ') + 1, shown.find('=') - shown.find(' ') - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, SettingsWithBrokenTile,
    ::testing::Values(BrokenTileCase{"cut_first_opening", false, -1, -1, "36x36 53x40=2120", "20x36 96x40=3840"},
                      BrokenTileCase{"empty_first_opening", true, -1, -1, "36x36 53x40=2120", "20x36 96x40=3840"},
                      BrokenTileCase{"cut_sizes_set_before", false, 40, 30, "40x30 48x48=2304", "20x30 96x48=4608"}),
    [](const ::testing::TestParamInfo<BrokenTileCase>& info) { return std::string(info.param.name); });

}  // namespace
