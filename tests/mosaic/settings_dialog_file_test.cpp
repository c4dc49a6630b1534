// 設定を保存 and 設定を開く of the settings dialog: the bytes written, what a
// file restores, refusals, radio normalisation, the overwrite question, and
// files that cannot be read or written.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "mosaic/mosaic_settings_file.h"
#include "mosaic/settings_dialog_support.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

using zvtest::Click;
using zvtest::FirstOpeningDialog;
using zvtest::RunDialog;
using zvtest::Text;

QByteArray Le(std::initializer_list<int> values) {
  QByteArray out("QXBZ");
  for (int v : values)
    for (int shift = 0; shift < 32; shift += 8) out.append(char((unsigned(v) >> shift) & 0xFF));
  return out;
}

// Every control the file holds, as text, for before/after comparisons.
QString Snapshot(const CMosaicSettingsDlg& d) {
  const zv::KzsSettings s = d.ReadControls();
  return QString::fromLatin1(zv::EncodeKzs(s).toHex()) + Text(d, 1064) + Text(d, 1270) +
         QString::number(d.IsDlgItemEnabled(1286)) + QString::number(d.IsDlgItemEnabled(1253));
}

struct SettingsFileDialog : ::testing::Test {
  QTemporaryDir dir;
  zv::UiScript script;
  std::unique_ptr<CMosaicSettingsDlg> dlg = FirstOpeningDialog();
  QString Path(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(SettingsFileDialog, SavesTheFirstOpeningAsTheExactBytes) {
  script.fileAnswers.push_back(Path("defaults"));  // no extension typed
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) { Click(d, 1265); });
  ASSERT_EQ(script.fileRequests.size(), 1u);
  EXPECT_TRUE(script.fileRequests[0].save);
  EXPECT_EQ(script.fileRequests[0].initialPath, "フォトモザイク設定");
  EXPECT_EQ(script.fileRequests[0].filter, "Zelvora設定ファイル(*.kzs)");
  const QByteArray expected = Le({1920, 1440, 36, 27,       // sizes
                                  50, 50, 50, 10, 10, 22,   // corrections, transparency, scatter, shape slider
                                  50, 50, 50, 100,          // weights, diffusion strength
                                  1, 1, 1, 1, 0,            // aspect and correction checks, transparency
                                  1, 0, 0, 1, 0,            // method, colour model
                                  1, 0, 0, 0, 0,            // diffusion preset
                                  1, 3, 5, 7});             // below right, below left, below, right
  ASSERT_EQ(expected.size(), 136);
  EXPECT_EQ(zvtest::ReadFile(Path("defaults.kzs")), expected);
}

TEST_F(SettingsFileDialog, OpeningASavedFileRestoresIdenticalControls) {
  script.fileAnswers = {Path("a.kzs"), Path("a.kzs")};
  QString saved, restored, changed;
  RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
    Click(d, 1072);
    Click(d, 1285);
    d.SetDlgItemText(1286, "2");
    d.SetDlgItemText(1287, "3");
    d.SetDlgItemText(1288, "4");
    d.SetDlgItemText(1289, "5");
    Click(d, 1269);
    d.SetSliderPos(1273, 40);
    saved = Snapshot(d);
    Click(d, 1265);
    Click(d, 1267);  // defaults: everything differs now
    changed = Snapshot(d);
    Click(d, 1266);
    restored = Snapshot(d);
  });
  EXPECT_NE(changed, saved);
  EXPECT_EQ(restored, saved);
  EXPECT_FALSE(script.fileRequests[1].save);
}

TEST_F(SettingsFileDialog, APresetInTheFileOverridesItsStoredWeights) {
  // A hand-made file: 横のみ with weights that do not belong to it, and sizes
  // that the kept aspects recompute as they are written.
  zv::KzsSettings s;
  s.keepMosaicAspect = 1;
  s.keepTileAspect = 1;
  s.mosaicWidth = 800;
  s.mosaicHeight = 999;
  s.tileWidth = 40;
  s.tileHeight = 1;
  s.methodDot = 1;
  s.modelHSB = 1;
  s.presetHorizontal = 1;
  s.diffRight = 9;
  s.diffBelow = 9;
  s.shapeSlider = 22;
  ASSERT_TRUE(zv::WriteKzsFile(Path("h.kzs"), s));
  script.fileAnswers.push_back(Path("h.kzs"));
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    Click(d, 1266);
    EXPECT_EQ(Text(d, 1058), "600");  // 800 × 1200 / 1600
    EXPECT_EQ(Text(d, 1062), "30");   // 40 × 480 / 640
    EXPECT_EQ(Text(d, 1286) + Text(d, 1287) + Text(d, 1288) + Text(d, 1289), "1000");
    EXPECT_FALSE(d.IsDlgItemEnabled(1286));
    EXPECT_TRUE(d.IsDlgItemEnabled(1278));  // ドット絵タイプ
    EXPECT_EQ(Text(d, 1270), "色相を重視");
    EXPECT_EQ(d.GetSliderPos(1273), 22);
    EXPECT_EQ(Text(d, 1274), "3");
  });
}

TEST_F(SettingsFileDialog, ShortOrForeignFilesAreRefusedAndChangeNothing) {
  const QByteArray good = zv::EncodeKzs(zv::KzsSettings{});
  QByteArray foreign = good;
  foreign[0] = 'X';
  ASSERT_TRUE(zvtest::WriteFile(Path("short.kzs"), good.left(100)));
  ASSERT_TRUE(zvtest::WriteFile(Path("foreign.kzs"), foreign));
  script.fileAnswers = {Path("short.kzs"), Path("foreign.kzs"), ""};
  RunDialog(*dlg, script, [](CMosaicSettingsDlg& d) {
    const QString before = Snapshot(d);
    for (int i = 0; i < 3; ++i) {
      Click(d, 1266);
      EXPECT_EQ(Snapshot(d), before) << i;
    }
  });
  // A cancelled chooser says nothing.
  const QString wrong = "ファイル形式が違います。Zelvoraのバージョンが異なる可能性があります。";
  EXPECT_EQ(script.messages, (std::vector<QString>{wrong, wrong}));
}

// Whatever stands under the name chosen, if it is not a settings file that
// can be read the user is told so, at once, and the controls stay.
TEST_F(SettingsFileDialog, OpeningWhatCannotBeReadSaysSo) {
  ASSERT_TRUE(zvtest::MakeFifo(Path("pipe.kzs")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.kzs"));
  const QString names[] = {Path("pipe.kzs"), Path("folder.kzs"), "/dev/zero", Path("missing.kzs")};
  for (const QString& name : names) script.fileAnswers.push_back(name);
  RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
    const QString before = Snapshot(d);
    for (const QString& name : names) {
      script.messages.clear();
      EXPECT_TRUE(zvtest::ReturnsWithoutWriterHere(Path("pipe.kzs"), [&] { Click(d, 1266); })) << name.toStdString();
      EXPECT_EQ(script.messages, std::vector<QString>{"ファイルを開くことができませんでした。\n”" + name + "”"});
      EXPECT_EQ(Snapshot(d), before) << name.toStdString();
    }
  });
}

// A save that cannot be written is reported, leaves no file of its own and
// keeps the file it was to replace.
TEST_F(SettingsFileDialog, AFailedSaveSaysSoAndKeepsTheEarlierFile) {
  enum Fault { kNone, kFullDisk, kReadOnly };
  const struct {
    const char* name;
    const char* file;
    bool earlier;  // an earlier file to replace (after the overwrite question)
    Fault fault;
  } cases[] = {
      {"missing folder", "no/such/x.kzs", false, kNone},
      {"full disk", "full/old.kzs", true, kFullDisk},
      {"read-only folder", "ro/old.kzs", true, kReadOnly},  // last: it may have to be skipped
  };
  // Others may pass through the test folder (a read-only folder as root, below).
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(c.file);
    const QString folder = QFileInfo(path).absolutePath();
    if (c.earlier) {
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_TRUE(zvtest::WriteFile(path, "old"));
    }
    script.fileAnswers = {path};
    script.messageAnswers = {zv::IDOK};
    script.messages.clear();
    bool arranged = true;
    auto saveUnderFault = [&](CMosaicSettingsDlg& d) {
      std::optional<zvtest::ScopedFileSizeLimit> full;
      std::optional<zvtest::ScopedReadOnlyFolder> readOnly;
      if (c.fault == kFullDisk) full.emplace(16);
      if (c.fault == kReadOnly) readOnly.emplace(folder);
      if (readOnly && !readOnly->Active()) {
        arranged = false;
        return;
      }
      Click(d, 1265);
    };
    auto fresh = FirstOpeningDialog();
    RunDialog(*fresh, script, saveUnderFault);
    if (!arranged) GTEST_SKIP() << "a read-only folder cannot be arranged here";

    std::vector<QString> expected;
    if (c.earlier) expected.push_back("ファイルが既に存在します。\n上書きしますか？");
    expected.push_back("ファイルを保存できませんでした。\n”" + path + "”");
    EXPECT_EQ(script.messages, expected);
    if (c.earlier) {
      EXPECT_EQ(zvtest::ReadFile(path), QByteArray("old"));
      EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.kzs"});
    } else {
      EXPECT_FALSE(QFileInfo::exists(folder));
    }
  }
}

TEST_F(SettingsFileDialog, RadioGroupsAndChecksAreNormalisedOnOpen) {
  struct Case {
    std::int32_t best, limited, dot;
    std::int32_t rgb, hsb;
    std::int32_t presets[5];
    std::int32_t check;
    int method, model, pattern;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, {0, 0, 0, 0, 0}, 5, 0, 0, 0},      // nothing set: the first buttons
      {0, 1, 1, 1, 1, {0, 0, 1, 1, 1}, -1, 1, 0, 2},     // several set: the first set one wins
      {0, 0, 7, 0, 2, {0, 0, 0, 0, 3}, 1, 2, 1, 4},      // any nonzero value counts as set
  };
  for (const Case& c : cases) {
    zv::KzsSettings s;
    s.mosaicWidth = 1000;
    s.tileWidth = 50;
    s.methodBest = c.best;
    s.methodLimited = c.limited;
    s.methodDot = c.dot;
    s.modelRGB = c.rgb;
    s.modelHSB = c.hsb;
    s.presetScan = c.presets[0];
    s.presetEven = c.presets[1];
    s.presetCross = c.presets[2];
    s.presetHorizontal = c.presets[3];
    s.presetCustom = c.presets[4];
    s.keepMosaicAspect = s.keepTileAspect = s.blendBackground = c.check;
    ASSERT_TRUE(zv::WriteKzsFile(Path("r.kzs"), s));
    zv::UiScript local;
    local.fileAnswers.push_back(Path("r.kzs"));
    auto fresh = FirstOpeningDialog();
    const int result = RunDialog(*fresh, local, [](CMosaicSettingsDlg& d) {
      Click(d, 1266);
      d.accept();
    });
    ASSERT_EQ(result, zv::IDOK) << c.method;
    EXPECT_EQ(fresh->m_selectionMode, c.method);
    EXPECT_EQ(fresh->m_colorModel, c.model);
    EXPECT_EQ(fresh->m_diffusionPattern, c.pattern);
    EXPECT_EQ(fresh->m_keepMosaicAspect, 1);
    EXPECT_EQ(fresh->m_blendBackground, 1);
    EXPECT_EQ(fresh->m_mosaicHeight, 750);  // the kept aspect derived it
  }
}

TEST_F(SettingsFileDialog, OverwriteQuestionCancelShowsTheChooserAgain) {
  ASSERT_TRUE(zvtest::WriteFile(Path("old.kzs"), "old"));
  script.fileAnswers = {Path("old.kzs"), Path("old.kzs"), "", Path("old.kzs")};
  script.messageAnswers = {zv::IDCANCEL, zv::IDCANCEL, zv::IDOK};
  RunDialog(*dlg, script, [&](CMosaicSettingsDlg& d) {
    Click(d, 1265);  // Cancel, Cancel, then the chooser is cancelled
    EXPECT_EQ(zvtest::ReadFile(Path("old.kzs")), QByteArray("old"));
    EXPECT_EQ(script.fileRequests.size(), 3u);
    Click(d, 1265);  // OK replaces it
  });
  EXPECT_EQ(script.messages.size(), 3u);
  EXPECT_EQ(script.messages[0], "ファイルが既に存在します。\n上書きしますか？");
  // The program's question is the only one: the chooser asks none of its own.
  for (const zv::FileDialogRequest& request : script.fileRequests) {
    EXPECT_FALSE(request.confirmOverwrite);
    EXPECT_EQ(request.defaultSuffix, "kzs");
  }
  EXPECT_EQ(zvtest::ReadFile(Path("old.kzs")).left(4), QByteArray("QXBZ"));
  EXPECT_EQ(zvtest::ReadFile(Path("old.kzs")).size(), 136);
}

}  // namespace
