// 観賞: the viewing settings dialog (216) and the command's loop of passes,
// driven here by a scripted pass that records what each pass saw.
#include <gtest/gtest.h>

#include <QFile>

#include <vector>

#include "app/pixmonde_doc.h"
#include "mosaic/settings_dialog_support.h"
#include "mosaic/viewing_settings_dlg.h"
#include "support/test_helpers.h"

namespace {

using zvtest::Click;
using zvtest::Text;

// The dialog the way the command fills it from the document's first values.
struct ViewingDialog : ::testing::Test {
  ViewingDialog() {
    dlg.m_repeatCount = 10;
    dlg.m_repeatMode = 1;
    dlg.m_placeWait = 0.1;
    dlg.m_endWait = 1;
    dlg.m_backgroundMode = 1;
  }
  int Run(std::function<void(CViewingSettingsDlg&)> body) {
    script.dialogHandlers.push_back([body](QDialog& d) {
      body(dynamic_cast<CViewingSettingsDlg&>(d));
      return 0;
    });
    return dlg.DoModal();
  }
  zv::UiScript script;
  CViewingSettingsDlg dlg;
};

TEST_F(ViewingDialog, OpensOnItsValuesAndTheCountFollowsTheRepeatMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    CViewingSettingsDlg d;
    d.m_repeatCount = 7;
    d.m_repeatMode = mode;
    d.m_placeWait = 0.3;
    d.m_endWait = 12;
    d.m_backgroundMode = 0;
    bool enabledOnOpen = false, afterUnlimited = true, afterCounted = false;
    script.dialogHandlers.push_back([&](QDialog& q) {
      auto& v = dynamic_cast<CViewingSettingsDlg&>(q);
      EXPECT_EQ(Text(v, 1055), "7");
      EXPECT_EQ(v.GetRadioIndex(1059), mode);
      EXPECT_EQ(Text(v, 1056), "0.3");
      EXPECT_EQ(Text(v, 1057), "12");
      EXPECT_EQ(v.GetRadioIndex(1061), 0);
      enabledOnOpen = v.IsDlgItemEnabled(1055);
      Click(v, 1060);
      afterUnlimited = v.IsDlgItemEnabled(1055);
      Click(v, 1059);
      afterCounted = v.IsDlgItemEnabled(1055);
      return 0;
    });
    EXPECT_EQ(d.DoModal(), zv::IDCANCEL);
    EXPECT_EQ(enabledOnOpen, mode == 0);
    EXPECT_FALSE(afterUnlimited);
    EXPECT_TRUE(afterCounted);
  }
}

TEST_F(ViewingDialog, OkReadsEveryValueBack) {
  const int result = Run([](CViewingSettingsDlg& d) {
    Click(d, 1059);
    d.SetDlgItemText(1055, "3");
    d.SetDlgItemText(1056, "0.5");
    d.SetDlgItemText(1057, "60");
    Click(d, 1061);
    d.accept();
  });
  EXPECT_EQ(result, zv::IDOK);
  EXPECT_EQ(dlg.m_repeatCount, 3);
  EXPECT_EQ(dlg.m_repeatMode, 0);
  EXPECT_EQ(dlg.m_placeWait, 0.5);
  EXPECT_EQ(dlg.m_endWait, 60);
  EXPECT_EQ(dlg.m_backgroundMode, 0);
}

TEST_F(ViewingDialog, ValuesOutOfRangeKeepTheDialogOpen) {
  struct Case {
    int id;
    const char* bad;
    const char* message;
    const char* edge;  // the nearest value that is taken
  };
  const Case cases[] = {
      {1055, "0", "1 から 100 までの整数を入力してください。", "1"},
      {1055, "101", "1 から 100 までの整数を入力してください。", "100"},
      {1056, "0.09", "0.1 から 1 までの数値を入力してください。", "0.1"},
      {1056, "1.01", "0.1 から 1 までの数値を入力してください。", "1.0"},
      {1057, "-1", "0 から 60 までの整数を入力してください。", "0"},
      {1057, "61", "0 から 60 までの整数を入力してください。", "60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.bad);
    script.messages.clear();
    bool openAfterBad = false;
    // The count is checked even while 無制限 has disabled its edit.
    const int result = Run([&](CViewingSettingsDlg& d) {
      d.SetDlgItemText(c.id, c.bad);
      d.accept();
      openAfterBad = d.result() != zv::IDOK;
      d.SetDlgItemText(c.id, c.edge);
      d.accept();
    });
    EXPECT_TRUE(openAfterBad);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], QString::fromUtf8(c.message));
    EXPECT_EQ(result, zv::IDOK);
  }
  EXPECT_EQ(dlg.m_repeatCount, 100);
  EXPECT_EQ(dlg.m_placeWait, 1.0);
  EXPECT_EQ(dlg.m_endWait, 60);
}

// The command's loop around a scripted pass.
struct ViewingLoop : ::testing::Test {
  ViewingLoop() { doc.m_pBackground = zvtest::MakeSolid(8, 8, 10, 20, 30).release(); }

  // What one pass saw when it started.
  struct Seen {
    int pass, active, showingBackground;
  };
  // A pass that records, shows a "mosaic" (as a finished build would) and
  // returns finished unless result says otherwise for that call.
  std::function<bool()> Pass(std::function<bool(int call)> result = {}) {
    return [this, result] {
      seen.push_back({doc.m_viewingPass, doc.m_viewingActive, doc.m_showingBackground});
      // A started build saves the background first, for the 戻る after it.
      EXPECT_TRUE(doc.m_pBackground->SaveSnapshot(QFile::encodeName(doc.GetSnapshotPath(0)).constData()));
      doc.m_backgroundWidth = doc.m_pBackground->width;
      doc.m_backgroundHeight = doc.m_pBackground->height;
      doc.m_hasSnapshot0 = 1;
      doc.m_showingBackground = 0;
      return result ? result(int(seen.size()) - 1) : true;
    };
  }
  void AnswerOk(int mode, const char* count) {
    script.dialogHandlers.push_back([mode, count](QDialog& q) {
      auto& d = dynamic_cast<CViewingSettingsDlg&>(q);
      Click(d, mode == 0 ? 1059 : 1060);
      d.SetDlgItemText(1055, count);
      d.accept();
      return 0;
    });
  }

  CPixmondeDoc doc;
  zv::UiScript script;
  std::vector<Seen> seen;
};

TEST_F(ViewingLoop, CancelChangesNothingAndRunsNoPass) {
  doc.m_viewingRepeat = 4;
  script.dialogHandlers.push_back([](QDialog& q) {
    auto& d = dynamic_cast<CViewingSettingsDlg&>(q);
    EXPECT_EQ(Text(d, 1055), "4");
    d.SetDlgItemText(1055, "9");
    Click(d, 1062);
    return 0;
  });
  doc.RunViewingCommand(Pass());
  EXPECT_EQ(script.dialogsShown, 1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(doc.m_viewingRepeat, 4);
  EXPECT_EQ(doc.m_viewingUnlimited, 1);
  EXPECT_EQ(doc.m_viewingHideBackground, 1);
  EXPECT_EQ(doc.m_viewingActive, 0);
}

TEST_F(ViewingLoop, OkCopiesTheValuesBackAndACountedRunMakesThatManyPasses) {
  script.dialogHandlers.push_back([](QDialog& q) {
    auto& d = dynamic_cast<CViewingSettingsDlg&>(q);
    Click(d, 1059);
    d.SetDlgItemText(1055, "3");
    d.SetDlgItemText(1056, "0.25");
    d.SetDlgItemText(1057, "5");
    Click(d, 1061);
    d.accept();
    return 0;
  });
  doc.RunViewingCommand(Pass());
  EXPECT_EQ(doc.m_viewingRepeat, 3);
  EXPECT_EQ(doc.m_viewingUnlimited, 0);
  EXPECT_EQ(doc.m_viewingPlaceWait, 0.25);
  EXPECT_EQ(doc.m_viewingEndWait, 5);
  EXPECT_EQ(doc.m_viewingHideBackground, 0);
  ASSERT_EQ(seen.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].pass, i);
    EXPECT_EQ(seen[i].active, 1);
    EXPECT_EQ(seen[i].showingBackground, 1);  // 戻る followed the pass before
  }
  EXPECT_EQ(doc.m_showingBackground, 1);
  EXPECT_EQ(doc.m_viewingActive, 0);
}

TEST_F(ViewingLoop, StopEndsTheLoopAfterThatPass) {
  struct Case {
    int mode;
    const char* count;
    int stopAt;  // the pass during which 中止 is pressed
    bool aborted;  // pressed while cells were placed (the pass did not finish)
  };
  const Case cases[] = {
      {0, "10", 1, true},
      {0, "10", 2, false},  // during the pause at the end: the pass finished
      {1, "10", 4, true},
      {1, "10", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stop in pass " << c.stopAt);
    seen.clear();
    AnswerOk(c.mode, c.count);
    doc.RunViewingCommand(Pass([&](int call) {
      if (call != c.stopAt) return true;
      doc.m_viewingActive = 0;
      return !c.aborted;
    }));
    EXPECT_EQ(int(seen.size()), c.stopAt + 1);
    EXPECT_EQ(doc.m_showingBackground, 1);
    EXPECT_EQ(doc.m_viewingActive, 0);
  }
}

TEST_F(ViewingLoop, UnlimitedCountsItsPassesAndEndsWhenAPassCannotStart) {
  AnswerOk(1, "10");
  // A pass refused at its start (nothing to build with) leaves the loop
  // active; the loop must still end rather than ask again forever.
  doc.RunViewingCommand(Pass([](int call) { return call < 5; }));
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[5].pass, 5);
  EXPECT_EQ(doc.m_viewingPass, 6);
  EXPECT_EQ(doc.m_viewingActive, 0);
}

TEST_F(ViewingLoop, DoesNothingWhileBusy) {
  doc.m_busy = 1;
  doc.RunViewingCommand(Pass());
  EXPECT_EQ(script.dialogsShown, 0);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
