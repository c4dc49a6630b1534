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

// The sizes the dialog proposes by itself, at the first opening and with
// 初期値に戻す, are sizes OK accepts for every shape of background and
// sample picture: in the pictures' aspect where the ranges allow it, else
// with the longer side at the bound. Both 縦横比を保つ boxes stay checked (the
// nearest size is accepted as it is), so that a sample of an ordinary shape
// gets a tile of its shape again at the next opening.
TEST(SettingsDialog, ProposedSizesPassOkForEveryPictureShape) {
  struct Case {
    const char* name;
    int bgW, bgH, sampleW, sampleH;
    // Expected: mosaic and tile at the first opening, then after the defaults.
    int mosaicW, mosaicH, tileW, tileH;
    int defTileW, defTileH;
  };
  const Case cases[] = {
      {"landscape", 1600, 1200, 640, 480, 1920, 1440, 36, 27, 100, 75},
      {"panorama with a panorama tile", 2400, 600, 800, 156, 1920, 500, 52, 10, 100, 19},
      {"portrait tile", 1600, 1200, 120, 160, 1920, 1440, 36, 48, 75, 100},
      {"square", 1000, 1000, 50, 50, 1920, 1920, 36, 36, 100, 100},
      {"tall", 600, 2400, 100, 400, 500, 1920, 25, 100, 25, 100},
      {"tiny", 40, 30, 8, 6, 1920, 1440, 36, 27, 100, 75},
      {"strips", 5000, 100, 2000, 20, 1920, 500, 100, 10, 100, 10},
      {"a column", 3, 3000, 1, 500, 500, 1920, 10, 100, 10, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zv::UiScript script;
    auto dlg = FirstOpeningDialog();
    dlg->m_bgWidth = c.bgW, dlg->m_bgHeight = c.bgH, dlg->m_sampleWidth = c.sampleW, dlg->m_sampleHeight = c.sampleH;
    const int result = RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
      EXPECT_EQ(Text(d, 1057).toInt(), c.mosaicW);
      EXPECT_EQ(Text(d, 1058).toInt(), c.mosaicH);
      EXPECT_TRUE(d.IsDlgButtonChecked(1247));
      EXPECT_EQ(Text(d, 1061).toInt(), c.tileW);
      EXPECT_EQ(Text(d, 1062).toInt(), c.tileH);
      EXPECT_TRUE(d.IsDlgButtonChecked(1248));
      EXPECT_EQ(Text(d, 1066).toInt(), c.mosaicW / c.tileW);
      EXPECT_EQ(Text(d, 1067).toInt(), c.mosaicH / c.tileH);
      d.accept();  // the first opening's values pass as they are
      if (d.result() == zv::IDOK) return;
      ADD_FAILURE() << "OK refused the first opening";
    });
    EXPECT_EQ(result, zv::IDOK);
    EXPECT_TRUE(script.messages.empty()) << script.messages.front().toStdString();
    EXPECT_EQ(dlg->m_mosaicWidth, c.mosaicW);
    EXPECT_EQ(dlg->m_keepMosaicAspect, 1);
    EXPECT_EQ(dlg->m_tileHeight, c.tileH);

    // 初期値に戻す after the user spoilt the sizes, OK again.
    const int again = RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
      d.SetDlgItemText(1057, "7");
      d.SetDlgItemText(1062, "999");
      Click(d, 1267);
      EXPECT_EQ(Text(d, 1057).toInt(), c.mosaicW);
      EXPECT_EQ(Text(d, 1058).toInt(), c.mosaicH);
      EXPECT_TRUE(d.IsDlgButtonChecked(1247));
      EXPECT_EQ(Text(d, 1061).toInt(), c.defTileW);
      EXPECT_EQ(Text(d, 1062).toInt(), c.defTileH);
      EXPECT_TRUE(d.IsDlgButtonChecked(1248));
      d.accept();
    });
    EXPECT_EQ(again, zv::IDOK);
    EXPECT_TRUE(script.messages.empty());

    // The next opening (a new dialog, as the settings command makes one) on
    // a 4:3 sample gives a 4:3 tile, box still checked.
    auto next = FirstOpeningDialog();
    next->m_bgWidth = c.bgW, next->m_bgHeight = c.bgH;
    next->m_mosaicWidth = dlg->m_mosaicWidth, next->m_mosaicHeight = dlg->m_mosaicHeight;
    next->m_tileWidth = dlg->m_tileWidth, next->m_tileHeight = dlg->m_tileHeight;
    next->m_keepMosaicAspect = dlg->m_keepMosaicAspect, next->m_keepTileAspect = dlg->m_keepTileAspect;
    const int third = RunDialog(*next, script, [&](CMosaicSettingsDlg& d) {
      EXPECT_TRUE(d.IsDlgButtonChecked(1248));
      EXPECT_EQ(Text(d, 1062).toInt(), Text(d, 1061).toInt() * 480 / 640);
      d.accept();
    });
    EXPECT_EQ(third, zv::IDOK);
    EXPECT_TRUE(script.messages.empty()) << script.messages.front().toStdString();
    EXPECT_EQ(next->m_keepTileAspect, 1);
    EXPECT_GT(next->m_tileWidth, next->m_tileHeight);
  }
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
  EXPECT_EQ(script.messages[0], "「一コマの画像サイズ」の高さ（ピクセル）\n10 から 100 までの整数を入力してください。");
  EXPECT_EQ(script.messages[1], "「誤差拡散の係数」の右のマス\n0 から 100 までの整数を入力してください。");
  EXPECT_EQ(result, zv::IDOK);
  EXPECT_EQ(dlg->m_tileHeight, 10);
  EXPECT_EQ(dlg->m_diffRight, 100);
}

// The message about a bad value names the field, as the dialog labels it,
// on its first line.
TEST(SettingsDialog, RangeMessageNamesTheField) {
  const struct {
    int id;
    const char* bad;
    const char* message;
  } cases[] = {
      {1057, "1921", "「フォトモザイク画像サイズ」の幅（ピクセル）\n500 から 1920 までの整数を入力してください。"},
      {1058, "486", "「フォトモザイク画像サイズ」の高さ（ピクセル）\n500 から 1920 までの整数を入力してください。"},
      {1061, "101", "「一コマの画像サイズ」の幅（ピクセル）\n10 から 100 までの整数を入力してください。"},
      {1062, "x", "「一コマの画像サイズ」の高さ（ピクセル）\n整数を入力してください。"},
      {1286, "-1", "「誤差拡散の係数」の右のマス\n0 から 100 までの整数を入力してください。"},
      {1287, "101", "「誤差拡散の係数」の右下のマス\n0 から 100 までの整数を入力してください。"},
      {1288, "101", "「誤差拡散の係数」の下のマス\n0 から 100 までの整数を入力してください。"},
      {1289, "101", "「誤差拡散の係数」の左下のマス\n0 から 100 までの整数を入力してください。"},
  };
  for (const auto& c : cases) {
    zv::UiScript script;
    auto dlg = FirstOpeningDialog();
    dlg->m_keepMosaicAspect = dlg->m_keepTileAspect = 0;
    const int result = RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
      d.SetDlgItemText(c.id, QString::fromUtf8(c.bad));
      d.accept();
    });
    EXPECT_EQ(result, zv::IDCANCEL) << c.id;
    EXPECT_EQ(script.messages, std::vector<QString>{QString::fromUtf8(c.message)}) << c.id;
  }
}

// Sizes that OK would refuse are never shown: sizes held from another shape
// of background or sample picture give way to the dialog's own proposal.
TEST(SettingsDialog, SizesOkWouldRefuseGiveWayToAProposal) {
  zv::UiScript script;
  auto dlg = FirstOpeningDialog();
  dlg->m_bgWidth = 1680, dlg->m_bgHeight = 280;
  dlg->m_mosaicWidth = 1908, dlg->m_mosaicHeight = 486;
  dlg->m_sampleWidth = 100, dlg->m_sampleHeight = 800;  // 36 × 27 by this aspect would be 36 × 288
  dlg->m_tileWidth = 36, dlg->m_tileHeight = 27;
  const int result = RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    EXPECT_EQ(Text(d, 1057) + "x" + Text(d, 1058), "1920x500");
    EXPECT_TRUE(d.IsDlgButtonChecked(1247));  // the nearest size; the aspect stays the user's choice
    EXPECT_EQ(Text(d, 1061) + "x" + Text(d, 1062), "12x96");  // the nearest width whose height fits
    EXPECT_TRUE(d.IsDlgButtonChecked(1248));
    EXPECT_EQ(Text(d, 1066) + "x" + Text(d, 1067), "160x5");
    d.accept();
  });
  EXPECT_EQ(result, zv::IDOK);
  EXPECT_TRUE(script.messages.empty());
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
  EXPECT_EQ(script.messages[0], "「フォトモザイク画像サイズ」の高さ（ピクセル）\n500 から 1920 までの整数を入力してください。");
}

}  // namespace
