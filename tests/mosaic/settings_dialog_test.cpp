// The mosaic settings dialog: derived sizes and counts, the use limit,
// enabling by method, weight labels, diffusion presets, defaults and the
// range check on OK.
#include <gtest/gtest.h>

#include "mosaic/settings_dialog_support.h"

namespace {

using zvtest::Click;
using zvtest::FirstOpeningDialog;
using zvtest::RunDialog;
using zvtest::Text;

TEST(SettingsDialog, FirstOpeningFillsSizesAndCellCounts) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    EXPECT_EQ(Text(d, 1055), "1600");
    EXPECT_EQ(Text(d, 1060), "480");
    EXPECT_EQ(Text(d, 1057), "1920");
    EXPECT_EQ(Text(d, 1058), "1440");
    EXPECT_EQ(Text(d, 1061), "36");
    EXPECT_EQ(Text(d, 1062), "27");
    EXPECT_EQ(Text(d, 1066), "53");
    EXPECT_EQ(Text(d, 1067), "53");
    EXPECT_EQ(Text(d, 1064), "2809");
    EXPECT_EQ(Text(d, 1063), "100");
    EXPECT_EQ(Text(d, 1065), "");   // no use limit for 最適画像を選抜する
    EXPECT_EQ(Text(d, 1274), "3");  // shape slider 22
    EXPECT_EQ(Text(d, 1258), "10");
    EXPECT_EQ(Text(d, 1279), "100");
    EXPECT_EQ(Text(d, 1270), "赤を重視");
    EXPECT_EQ(Text(d, 1290), "curr");
    EXPECT_FALSE(d.IsDlgItemEnabled(1290));
    EXPECT_FALSE(d.IsDlgItemEnabled(1263));  // transparency unchecked
    EXPECT_TRUE(d.IsDlgItemEnabled(1251));
  });
  EXPECT_EQ(dlg->windowTitle(), "フォトモザイク設定");
}

TEST(SettingsDialog, SizeHandlersFollowTheAspectChecks) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    d.SetDlgItemText(1058, "600");  // height with the aspect kept: width follows
    EXPECT_EQ(Text(d, 1057), "800");
    EXPECT_EQ(Text(d, 1064), "484");  // 22 × 22 cells of 36 × 27

    d.SetDlgItemText(1062, "30");  // tile height: tile width follows
    EXPECT_EQ(Text(d, 1061), "40");
    EXPECT_EQ(Text(d, 1066), "20");
    EXPECT_EQ(Text(d, 1067), "20");

    Click(d, 1247);  // aspect off: the height stays, the counts follow
    d.SetDlgItemText(1057, "1000");
    EXPECT_EQ(Text(d, 1058), "600");
    EXPECT_EQ(Text(d, 1066), "25");
    EXPECT_EQ(Text(d, 1064), "500");

    Click(d, 1247);  // aspect on again: the height is recomputed at once
    EXPECT_EQ(Text(d, 1058), "750");

    // An empty tile width cannot count cells: the counts stay as they were.
    Click(d, 1248);
    d.SetDlgItemText(1061, "");
    EXPECT_EQ(Text(d, 1062), "30");
    EXPECT_EQ(Text(d, 1064), "625");
  });
}

TEST(SettingsDialog, UseLimitIsCellsOverUsableTilesRoundedUp) {
  struct Case {
    int usable;
    const char* mosaicW;
    const char* mosaicH;
    const char* limit;
  };
  // 2809 cells (53 × 53 of 36 × 27) and 2800 cells (56 × 50, typed 2016 × 1350).
  for (const Case& c : {Case{100, "1920", "1440", "29"}, Case{100, "2016", "1350", "28"},
                        Case{1, "1920", "1440", "2809"}, Case{0, "1920", "1440", ""}}) {
    zv::UiScript script;
    auto dlg = FirstOpeningDialog(c.usable);
    RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
      Click(d, 1247);
      d.SetDlgItemText(1057, c.mosaicW);
      d.SetDlgItemText(1058, c.mosaicH);
      Click(d, 1195);
      EXPECT_EQ(Text(d, 1065), c.limit) << c.usable << " " << c.mosaicW;
    });
  }
}

TEST(SettingsDialog, UseLimitFollowsTheCountsAndLeavesWithTheMethod) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog(100);
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    Click(d, 1195);
    EXPECT_EQ(Text(d, 1065), "29");
    d.SetDlgItemText(1057, "960");  // 26 × 26 = 676 cells
    EXPECT_EQ(Text(d, 1065), "7");
    // A tile height typed away to nothing gives no cell count and no limit,
    // and re-choosing the method must not divide by it.
    Click(d, 1248);
    d.SetDlgItemText(1062, "");
    Click(d, 1194);
    Click(d, 1195);
    EXPECT_EQ(Text(d, 1065), "");
    Click(d, 1194);
    d.SetDlgItemText(1062, "27");
    EXPECT_EQ(Text(d, 1065), "");  // only while 使用回数を制限する is chosen
  });
}

TEST(SettingsDialog, ShapeSliderShowsTheBlockCount) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    for (auto [pos, shown] : {std::pair{0, "1"}, {10, "1"}, {11, "2"}, {21, "2"}, {22, "3"}, {99, "10"}}) {
      d.SetSliderPos(1273, pos);
      EXPECT_EQ(Text(d, 1274), shown) << pos;
    }
  });
}

TEST(SettingsDialog, MethodEnablesItsOwnControls) {
  struct Case {
    int radio;
    bool groupA, groupB;
  };
  for (const Case& c : {Case{1194, true, false}, Case{1195, false, false}, Case{1072, false, true}}) {
    zv::UiScript script;
    auto dlg = FirstOpeningDialog();
    dlg->m_selectionMode = 2;  // start from the opposite enabling
    if (c.radio == 1072) dlg->m_selectionMode = 0;
    RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
      Click(d, c.radio);
      for (int id : {1253, 1275, 1254, 1255, 1071, 1273, 1258, 1276, 1259, 1260, 1261, 1274, 1268, 1269})
        EXPECT_EQ(d.IsDlgItemEnabled(id), c.groupA) << c.radio << " " << id;
      for (int id : {1278, 1279, 1280, 1281, 1284, 1285, 1291})
        EXPECT_EQ(d.IsDlgItemEnabled(id), c.groupB) << c.radio << " " << id;
    });
  }
}

TEST(SettingsDialog, CheckBoxesEnableTheirSliders) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    Click(d, 1262);
    Click(d, 1249);
    EXPECT_TRUE(d.IsDlgItemEnabled(1263));
    EXPECT_TRUE(d.IsDlgItemEnabled(1264));
    EXPECT_FALSE(d.IsDlgItemEnabled(1251));
    EXPECT_FALSE(d.IsDlgItemEnabled(1256));
    EXPECT_TRUE(d.IsDlgItemEnabled(1252));
  });
}

TEST(SettingsDialog, WeightLabelsNameTheColourModel) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    Click(d, 1269);
    EXPECT_EQ(Text(d, 1270), "色相を重視");
    EXPECT_EQ(Text(d, 1271), "彩度を重視");
    EXPECT_EQ(Text(d, 1272), "明るさを重視");
    Click(d, 1268);
    EXPECT_EQ(Text(d, 1270), "赤を重視");
    EXPECT_EQ(Text(d, 1271), "緑を重視");
    EXPECT_EQ(Text(d, 1272), "青を重視");
  });
}

TEST(SettingsDialog, DiffusionPresetsFillAndLockTheWeights) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  dlg->m_selectionMode = 2;
  auto weights = [](const CMosaicSettingsDlg& d) {  // right, below right, below, below left
    return Text(d, 1286) + "," + Text(d, 1287) + "," + Text(d, 1288) + "," + Text(d, 1289);
  };
  RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
    for (auto [radio, expected] : {std::pair{1280, "7,1,5,3"}, {1281, "7,5,7,5"}, {1284, "1,0,1,0"}, {1291, "1,0,0,0"},
                                   {1280, "7,1,5,3"}}) {
      Click(d, radio);
      EXPECT_EQ(weights(d), expected) << radio;
      EXPECT_FALSE(d.IsDlgItemEnabled(1286)) << radio;
    }
    Click(d, 1285);  // 任意設定: editable, values kept
    EXPECT_EQ(weights(d), "7,1,5,3");
    for (int id : {1286, 1287, 1288, 1289}) EXPECT_TRUE(d.IsDlgItemEnabled(id)) << id;
    d.SetDlgItemText(1286, "2");
    Click(d, 1291);  // 横のみ
    EXPECT_EQ(weights(d), "1,0,0,0");
    for (int id : {1286, 1287, 1288, 1289}) EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
  });
}

TEST(SettingsDialog, DefaultsButtonResetsToValuesThatOkAccepts) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  dlg->m_keepTileAspect = 0;
  dlg->m_selectionMode = 2;
  dlg->m_colorModel = 1;
  dlg->m_diffusionPattern = 4;
  dlg->m_blendBackground = 1;
  dlg->m_correctTiles = 0;
  dlg->m_shapeSlider = 99;
  dlg->m_tileCorrection = 3;
  const int result = RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    Click(d, 1267);
    EXPECT_EQ(Text(d, 1057), "1920");
    EXPECT_EQ(Text(d, 1058), "1440");
    EXPECT_EQ(Text(d, 1061), "100");
    EXPECT_EQ(Text(d, 1062), "75");  // the tile aspect is checked again
    EXPECT_EQ(Text(d, 1064), "361");
    EXPECT_EQ(Text(d, 1274), "3");
    EXPECT_EQ(Text(d, 1270), "赤を重視");
    EXPECT_TRUE(d.IsDlgItemEnabled(1251));
    EXPECT_FALSE(d.IsDlgItemEnabled(1263));
    d.accept();
  });
  ASSERT_EQ(result, zv::IDOK);
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(dlg->m_mosaicWidth, 1920);
  EXPECT_EQ(dlg->m_tileWidth, 100);
  EXPECT_EQ(dlg->m_keepTileAspect, 1);
  EXPECT_EQ(dlg->m_selectionMode, 0);
  EXPECT_EQ(dlg->m_colorModel, 0);
  EXPECT_EQ(dlg->m_diffusionPattern, 0);
  EXPECT_EQ(dlg->m_correctTiles, 1);
  EXPECT_EQ(dlg->m_blendBackground, 0);
  EXPECT_EQ(dlg->m_shapeSlider, 22);
  EXPECT_EQ(dlg->m_tileCorrection, 50);
  EXPECT_EQ(dlg->m_candidateCount, 10);
  EXPECT_EQ(dlg->m_scatter, 10);
  EXPECT_EQ(dlg->m_diffusionStrength, 100);
  EXPECT_EQ(dlg->m_diffRight, 7);
  EXPECT_EQ(dlg->m_diffBelowLeft, 3);
}

TEST(SettingsDialog, OkOutOfRangeKeepsTheDialogOpenWithTheFirstBadField) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  bool openAfterFirstTry = false;
  const int result = RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
    Click(d, 1248);
    d.SetDlgItemText(1062, "5");    // tile height below 10
    d.SetDlgItemText(1286, "101");  // a diffusion weight above 100, later in exchange order
    d.accept();
    openAfterFirstTry = d.result() != zv::IDOK;
    d.SetDlgItemText(1062, "10");
    d.accept();
    d.SetDlgItemText(1286, "100");
    d.accept();
  });
  EXPECT_TRUE(openAfterFirstTry);
  ASSERT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(script.messages[0], "10 から 100 までの整数を入力してください。");
  EXPECT_EQ(script.messages[1], "0 から 100 までの整数を入力してください。");
  EXPECT_EQ(result, zv::IDOK);
  EXPECT_EQ(dlg->m_tileHeight, 10);
  EXPECT_EQ(dlg->m_diffRight, 100);
}

TEST(SettingsDialog, FirstOpeningWithoutBackgroundIsRefusedOnOk) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  dlg->m_bgWidth = dlg->m_bgHeight = 0;
  const int result = RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    EXPECT_EQ(Text(d, 1057), "1920");
    EXPECT_EQ(Text(d, 1058), "-1");  // nothing to derive it from
    d.accept();
  });
  EXPECT_EQ(result, zv::IDCANCEL);
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0], "500 から 1920 までの整数を入力してください。");
}

}  // namespace
