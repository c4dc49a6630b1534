// 輪郭を描く and the ink and sketch commands through the real handlers, with
// their dialogs scripted: the mode each command sets, the values that reach
// the chain, the history row, what the picture keeps, and Cancel.
#include <gtest/gtest.h>

#include <QDir>
#include <QProgressBar>

#include <functional>
#include <vector>

#include "app/command_target.h"
#include "app/command_fixture.h"
#include "image/zv_image.h"
#include "platform/dialog.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "sketch/edge_kernel.h"
#include "sketch/sketch_chains.h"
#include "support/grey_columns.h"
#include "support/test_helpers.h"

namespace {

using Fill = std::function<void(zv::TemplateDialog&)>;

// Every test starts with the editing menu attached and a 24×18 picture whose bytes vary by column,
// row and channel.
class SketchCommands : public zvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    frame->AttachEditingMenu();
    UsePicture(zvtest::MakeImage(24, 18, [](int x, int y, int c) { return (x * 29 + y * 47 + c * 83) % 256; }));
  }
  // What the chain makes of the current picture.
  QByteArray Expected(const std::function<void(CZvImage&)>& routine) {
    const zv::MainWindowEnabledAtEnd enabled;
    // The routine runs on a copy, so the document's picture stays as it was for the command under
    // test; the copy's result bytes are what the command must reproduce.
    auto copy = CopyOfPicture();
    routine(*copy);
    return zvtest::Bytes(*copy, copy->resultPixels);
  }
  // Grey columns of a picture whose columns are each one grey.
  std::vector<int> Columns() { return zvtest::GreyColumns(*doc->m_pImage); }
};

// Direction, sensitivity, strength, then sliders 1068, 1069, 1070 where shown.
Fill Values(int direction, int s, int t, int texture = -1, int tone = -1, int crisp = -1) {
  // Sliders left at -1 are not touched, so controls a mode hides are never set.
  return [=](zv::TemplateDialog& d) {
    d.SetRadioIndex(1059, direction);
    d.SetSliderPos(1066, s);
    d.SetSliderPos(1067, t);
    if (texture >= 0) d.SetSliderPos(1068, texture);
    if (tone >= 0) d.SetSliderPos(1069, tone);
    if (crisp >= 0) d.SetSliderPos(1070, crisp);
  };
}

// Each case maps a command id to its history label, its dialog input and the SketchValues {mode,
// direction, sensitivity, strength, texture, tone, crispness} the chain must receive. The tone
// reaches the chain as the raw slider position (40, not the 30 its box would show), trace gets
// zeros for its hidden sliders, and ids 32946 and 33066 both run mode 7.
TEST_F(SketchCommands, EachCommandRunsItsModesChainWithTheDialogsValues) {
  struct Case {
    int id;
    const char* label;
    Fill fill;
    zv::SketchValues values;
  } cases[] = {
      {32920, "カラーインク", Values(1, 2, 1, 3, 40, 20), {0, 1, 2, 1, 3, 40, 20}},
      {32921, "水墨画", Values(7, 1, 1, 0, 10, 0), {1, 7, 1, 1, 0, 10, 0}},
      {32923, "黒インク", Values(2, 3, 3, 1, 70, 200), {2, 2, 3, 3, 1, 70, 200}},
      {32942, "トレース", Values(5, 1, 1), {3, 5, 1, 1, 0, 0, 0}},
      {32943, "色鉛筆", Values(0, 2, 2, 2, 30), {4, 0, 2, 2, 2, 30, 0}},
      {32944, "鉛筆", Values(3, 3, 1, 5, 0), {5, 3, 3, 1, 5, 0, 0}},
      {32945, "ペン", Values(8, 1, 1, 1, 128), {6, 8, 1, 1, 1, 128, 0}},
      {32946, "パステル画", Values(6, 2, 2, 4, 60), {7, 6, 2, 2, 4, 60, 0}},
      {33066, "パステル画", Values(6, 2, 2, 4, 60), {7, 6, 2, 2, 4, 60, 0}},
      {32947, "木炭画", Values(1, 4, 2, 9, 100), {8, 1, 4, 2, 9, 100, 0}},
      {32948, "コンテ画", Values(0, 3, 2, 15, 240), {9, 0, 3, 2, 15, 240, 0}},
  };
  // The history starts with its initial row, and each command must add exactly its own label.
  QStringList rows{QStringLiteral("初期状態")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A mask and an overlay from before: every chain leaves neither.
    doc->m_pImage->CopyResultToMask();
    doc->m_pImage->CopyResultToOverlay();
    // The expected bytes are computed after the mask and overlay are added, so the copy starts
    // from the same state as the document.
    const QByteArray expected = Expected([&](CZvImage& m) { zv::RunSketchChain(m, c.values); });
    EXPECT_EQ(RunFilled(c.id, c.fill), QString::fromUtf8(c.label));
    EXPECT_EQ(Result(), expected);
    // The upper end is the predicted range for 18 rows, the fixture picture's height.
    EXPECT_EQ(ProgressUpper(), zv::SketchProgressRange(c.values, 18));
    EXPECT_TRUE(doc->m_pImage->IsSourceEmpty());
    EXPECT_TRUE(doc->m_pImage->IsOverlayEmpty());
    EXPECT_TRUE(doc->m_pImage->IsMaskEmpty());
    rows << QString::fromUtf8(c.label);
  }
  EXPECT_EQ(Rows(), rows);
}

// The contour command copies the result to the source and convolves it with the bottom-up kernel
// at divisor 1; the expected bytes are built the same way.
TEST_F(SketchCommands, ContourConvolvesWithTheFlippedKernelAndKeepsAStateWithoutOne) {
  const auto convolve = [](int d, int s, int t) {
    return [=](CZvImage& m) {
      m.CopyResultToSource();
      const auto k = zv::DirectionalEdgeKernelBottomUp(d, s, t);
      m.Convolve(k->weights.data(), k->size, 1);
    };
  };
  QByteArray expected = Expected(convolve(0, 3, 2));
  // An empty fill keeps the dialog's start values, direction 0, sensitivity 3 and strength 2, the
  // same values as in the edge-kernel start-value case. 36 is the range for 18 rows at two passes
  // each.
  EXPECT_EQ(RunFilled(32879, {}), "輪郭を描く");  // the start values
  EXPECT_EQ(Result(), expected);
  EXPECT_EQ(ProgressUpper(), 36);
  expected = Expected(convolve(2, 4, 1));
  RunFilled(32879, Values(2, 4, 1));
  EXPECT_EQ(Result(), expected);
  EXPECT_TRUE(doc->m_pImage->IsSourceEmpty());

  // 中央 gives no kernel: the unchanged picture is recorded.
  const QByteArray before = Result();
  // Direction 4 has no kernel, yet the command still records a state.
  RunFilled(32879, Values(4, 2, 1));
  EXPECT_EQ(Result(), before);
  EXPECT_EQ(Rows(), (QStringList{"初期状態", "輪郭を描く", "輪郭を描く", "輪郭を描く"}));
  // The state saved for the kernel-less run matches the previous one byte for byte.
  EXPECT_EQ(zvtest::ReadFile(doc->GetHistoryPath(3)), zvtest::ReadFile(doc->GetHistoryPath(2)));
}

// On the black-then-white step, direction 5 darkens the outer columns, direction 3 turns every
// column black, and trace leaves only column 1 dark, as the chain test also finds.
TEST_F(SketchCommands, StepPictureThroughContourAndTrace) {
  const auto step = [] { return zvtest::MakeImage(4, 3, [](int x, int, int) { return x < 2 ? 0 : 255; }); };
  UsePicture(step());
  RunFilled(32879, Values(5, 1, 1));
  EXPECT_EQ(Columns(), (std::vector<int>{0, 255, 255, 0}));
  UsePicture(step());
  RunFilled(32879, Values(3, 1, 1));
  EXPECT_EQ(Columns(), (std::vector<int>{0, 0, 0, 0}));
  UsePicture(step());
  RunFilled(32942, Values(5, 1, 1));
  EXPECT_EQ(Columns(), (std::vector<int>{255, 0, 255, 255}));
}

TEST_F(SketchCommands, UniformPictureTurnsWhiteInEveryInkAndSketchCommand) {
  for (int id : {32920, 32921, 32923, 32942, 32943, 32944, 32945, 32946, 32947, 32948}) {
    UsePicture(zvtest::MakeSolid(12, 12, 70, 140, 210));
    RunFilled(id, {});
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 36; ++x) ASSERT_EQ(doc->m_pImage->resultPixels[y * 36 + x], 255) << id;
  }
}

TEST_F(SketchCommands, CancelChangesNothing) {
  // Dispatching command 32874 first leaves one state after the initial one, so a stray row or a
  // lost row would show.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32874));  // one state to keep
  const QByteArray before = Result();
  const QStringList files = QDir(doc->m_workFolder).entryList(QDir::Files);
  // The default of -99 shows up if the counter entry is missing.
  const int counter = zv::GetProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -99);
  // For each command, Cancel must leave the result, the history, the work folder's files, the
  // profile counter and the empty source unchanged.
  for (int id : {32879, 32920, 32921, 32923, 32942, 32943, 32944, 32945, 32946, 33066, 32947, 32948}) {
    RunFilled(id, Values(1, 2, 1), zv::IDCANCEL);
    EXPECT_EQ(Result(), before) << id;
    EXPECT_EQ(doc->m_historyLast, 1) << id;
    EXPECT_EQ(Rows(), (QStringList{"初期状態", "水平方向に反転"})) << id;
    EXPECT_EQ(QDir(doc->m_workFolder).entryList(QDir::Files), files) << id;
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -99), counter) << id;
    EXPECT_TRUE(doc->m_pImage->IsSourceEmpty()) << id;
  }
}

}  // namespace
