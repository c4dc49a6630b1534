// The frame every editing command runs in: history states, rows, counters,
// profile, cancel, failures and the view, through the real handlers.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QProgressBar>

#include <new>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "editing/edit_command.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/message_pump.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace {

constexpr int kFlipHorizontal = 32874;
constexpr int kFlipVertical = 32873;
constexpr int kRotateClockwise = 32967;
constexpr int kRotateCounterclockwise = 32968;
constexpr int kUndo = 32884;
constexpr int kRedo = 32885;

// A dialog that answers DoModal from a flag, for the frame's own tests.
struct FakeDlg {
  static inline int answer = zv::IDOK;
  int m_value = 0;
  int DoModal() { return answer; }
};

class EditFrame : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // A 6 × 4 picture whose pixels all differ, as an opened picture is.
    doc->m_pImage = zvtest::MakeImage(6, 4, [](int x, int y, int c) { return x * 40 + y * 7 + c; }).release();
    zv::WriteProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -7);
  }
  int ProgressUpper() { return frame->findChild<QProgressBar*>()->maximum(); }
  int Counter() { return zv::GetProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -99); }
  QByteArray Shown() { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
  bool StateExists(int n) { return QFile::exists(doc->GetHistoryPath(n)); }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return rows;
  }
};

TEST_F(EditFrame, FirstCommandRecordsThePictureAsStateZeroAndUndoGivesItBack) {
  frame->AttachEditingMenu();
  const QByteArray before = Shown();
  EXPECT_FALSE(zv::CommandRouter::Query(kUndo).enabled);  // no history yet
  // The flip's row steps disable the main window; the command enables it again.
  EXPECT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  EXPECT_TRUE(zv::IsMainWindowEnabled());
  EXPECT_EQ(doc->m_historyLast, 1);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  EXPECT_EQ(Counter(), 1);
  EXPECT_TRUE(StateExists(0));
  EXPECT_TRUE(StateExists(1));
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("水平方向に反転")}));
  EXPECT_TRUE(frame->IsHistoryItemSelected(1));
  EXPECT_NE(Shown(), before);
  EXPECT_EQ(frame->StatusText(), QStringLiteral("水平方向に反転"));
  EXPECT_EQ(frame->GetListCount(), 0);  // the tile list never sees history rows

  EXPECT_TRUE(zv::CommandRouter::Query(kUndo).enabled);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(doc->m_historyCurrent, 0);
  EXPECT_TRUE(frame->IsHistoryItemSelected(0));
  EXPECT_TRUE(ui.messages.empty());

  // 初期状態 is where undo stops.
  EXPECT_FALSE(zv::CommandRouter::Query(kUndo).enabled);
  doc->OnUndo();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("初期状態です。元に戻せません。"));
  EXPECT_EQ(Shown(), before);

  // A second command after that keeps state 0 and replaces state 1.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipVertical));
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("垂直方向に反転")}));
  EXPECT_EQ(doc->m_historyLast, 1);
}

// When the first command on a picture fails, its picture has no history
// afterwards either: no 初期状態 row, no files, counters and profile as before.
TEST_F(EditFrame, AFailedFirstCommandLeavesNoInitialState) {
  for (const char* blocked : {"ktz_hist_0.tmp", "ktz_hist_new.tmp"}) {
    SCOPED_TRACE(blocked);
    const QByteArray before = Shown();
    ASSERT_TRUE(QDir(doc->m_workFolder).mkdir(QString::fromLatin1(blocked)));
    ui.messages.clear();
    EXPECT_FALSE(doc->RunEditCommand(zv::Plain(40005, "試験", [](CZvImage& m) { m.FlipHorizontal(); })));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("履歴ファイルを書き込めませんでした。")));
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(doc->m_historyLast, -1);
    EXPECT_EQ(doc->m_historyCurrent, -1);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Counter(), -7);
    EXPECT_TRUE(QDir(doc->m_workFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(zv::IsMainWindowEnabled());
    ASSERT_TRUE(QDir(doc->m_workFolder).rmdir(QString::fromLatin1(blocked)));
  }
}

// The picture before a command lies in the file of the state shown: the
// frame copies nothing but the source the routine reads, and a failed
// command reads the picture back from that file. A picture changed since
// its state (as the compose mode's blend changes it) is copied instead.
TEST_F(EditFrame, AFailedCommandGetsThePictureBackFromItsStateOrFromACopy) {
  const auto flip = zv::Plain(40006, "試験", [](CZvImage& m) { m.FlipHorizontal(); });
  const auto failing = zv::Plain(40007, "試験", [](CZvImage& m) {
    m.FlipVertical();
    throw std::bad_alloc();
  });
  ASSERT_TRUE(doc->RunEditCommand(flip));
  zv::PictureMemoryFaults::FailNth(0);
  ASSERT_TRUE(doc->RunEditCommand(flip));
  EXPECT_EQ(zv::PictureMemoryFaults::Asked(), 1);  // the source alone
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));  // a state read back is known as well
  // The history as it stands: the states' numbers, rows, counter and files
  // (a redo state among them, which a failed command must keep).
  const auto history = [&] {
    QStringList all{QString::number(doc->m_historyLast), QString::number(doc->m_historyCurrent),
                    QString::number(Counter())};
    all << Rows();
    for (int i = 0; i <= doc->m_historyLast + 1; ++i) {
      QFile state(doc->GetHistoryPath(i));
      all << (state.open(QIODevice::ReadOnly) ? QString::fromLatin1(state.readAll().toHex()) : QStringLiteral("-"));
    }
    return all;
  };
  const QStringList kept = history();
  ASSERT_EQ(doc->m_historyLast, 2);
  const QByteArray shown = Shown();
  zv::PictureMemoryFaults::FailNth(0);
  EXPECT_FALSE(doc->RunEditCommand(failing));
  EXPECT_EQ(zv::PictureMemoryFaults::Asked(), 1);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(history(), kept);

  doc->m_pImage->resultPixels[0] ^= 0xFF;  // no state holds this picture
  const QByteArray changed = Shown();
  zv::PictureMemoryFaults::FailNth(0);
  EXPECT_FALSE(doc->RunEditCommand(failing));
  EXPECT_EQ(zv::PictureMemoryFaults::Asked(), 2);  // the copy and the source
  EXPECT_EQ(Shown(), changed);
  EXPECT_EQ(history(), kept);
  EXPECT_EQ(ui.messages, (std::vector<QString>(2, QStringLiteral("メモリが不足しています。"))));

  // Without the file the picture stays as the routine left it, and the user
  // is told that too.
  ui.messages.clear();
  ASSERT_TRUE(doc->RunEditCommand(flip));
  ASSERT_TRUE(QFile::remove(doc->GetHistoryPath(doc->m_historyCurrent)));
  EXPECT_FALSE(doc->RunEditCommand(failing));
  EXPECT_EQ(ui.messages, (std::vector<QString>{QStringLiteral("メモリが不足しています。"),
                                                QStringLiteral("履歴ファイルを読み込めませんでした。")}));
  EXPECT_EQ(doc->m_pImage->width, 6);
}

TEST_F(EditFrame, ANewCommandAfterUndoDropsTheRedoStates) {
  for (int id : {kFlipHorizontal, kFlipVertical, kFlipHorizontal}) ASSERT_TRUE(zv::CommandRouter::Dispatch(id));
  ASSERT_EQ(doc->m_historyLast, 3);
  const QByteArray atState1 = [&] {
    zv::CommandRouter::Dispatch(kUndo);
    zv::CommandRouter::Dispatch(kUndo);
    return Shown();
  }();
  ASSERT_EQ(doc->m_historyCurrent, 1);
  EXPECT_TRUE(zv::CommandRouter::Query(kRedo).enabled);

  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipVertical));
  EXPECT_EQ(doc->m_historyLast, 2);
  EXPECT_EQ(doc->m_historyCurrent, 2);
  EXPECT_FALSE(StateExists(3));
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("水平方向に反転"),
                                 QStringLiteral("垂直方向に反転")}));
  EXPECT_TRUE(frame->IsHistoryItemSelected(2));
  EXPECT_EQ(Counter(), 2);
  EXPECT_FALSE(zv::CommandRouter::Query(kRedo).enabled);
  // The work folder holds exactly the three states.
  const QStringList files = QDir(doc->m_workFolder).entryList({QStringLiteral("ktz_hist_*")}, QDir::Files);
  EXPECT_EQ(files.size(), 3) << files.join(' ').toStdString();
  zv::CommandRouter::Dispatch(kUndo);
  EXPECT_EQ(Shown(), atState1);
}

TEST_F(EditFrame, RotationRefitsAndUndoGivesTheSameBytes) {
  delete doc->m_pImage;
  doc->m_pImage = zvtest::MakeImage(300, 200, [](int x, int y, int c) { return (x * 3 + y * 5 + c * 11) & 255; }).release();
  const QByteArray upright = Shown();
  frame->PictureView()->m_displayMode = 2;
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateClockwise));
  EXPECT_EQ(doc->m_pImage->width, 200);
  EXPECT_EQ(doc->m_pImage->height, 300);
  EXPECT_EQ(ProgressUpper(), 500);
  EXPECT_EQ(frame->PictureView()->m_displayMode, 4);
  EXPECT_EQ(CZvImage::ReadSnapshotWidth(doc->GetHistoryPath(0).toUtf8().constData()), 300);
  EXPECT_EQ(CZvImage::ReadSnapshotWidth(doc->GetHistoryPath(1).toUtf8().constData()), 200);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_EQ(doc->m_pImage->width, 300);
  EXPECT_EQ(Shown(), upright);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRedo));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateCounterclockwise));
  EXPECT_EQ(Shown(), upright);
}

// The flip steps one pass of rows in a range of two: the bar still starts
// empty and ends full, every time.
TEST_F(EditFrame, ProgressRunsFromEmptyToFullForEveryCommand) {
  for (int i = 0; i < 3; ++i) {
    int lowest = 99;
    const auto previous = zv::SetPumpHook([&] { lowest = std::min(lowest, frame->GetProgressPos()); });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
    zv::SetPumpHook(previous);
    EXPECT_LE(lowest, 1);
    EXPECT_EQ(ProgressUpper(), 8);
    EXPECT_EQ(frame->GetProgressPos(), 8);
    EXPECT_EQ(frame->findChild<QProgressBar*>()->value(), 8);
  }
}

TEST_F(EditFrame, AStateThatCannotBeWrittenLosesNothing) {
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipVertical));
  zv::CommandRouter::Dispatch(kUndo);  // state 2 is a redo state now
  const QByteArray shown = Shown();
  const QByteArray state2 = zvtest::ReadFile(doc->GetHistoryPath(2));
  // The new state's temporary name is taken by a folder: the write fails.
  ASSERT_TRUE(QDir(doc->m_workFolder).mkdir(QStringLiteral("ktz_hist_new.tmp")));
  ui.messages.clear();
  zv::CommandRouter::Dispatch(kFlipVertical);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("履歴ファイルを書き込めませんでした。")));
  EXPECT_EQ(frame->GetProgressPos(), 0);  // nothing was done: an empty bar
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  EXPECT_EQ(doc->m_historyLast, 2);
  EXPECT_EQ(zvtest::ReadFile(doc->GetHistoryPath(2)), state2);  // redo still possible
  EXPECT_EQ(Rows().size(), 3);
  EXPECT_EQ(Counter(), 2);
  EXPECT_TRUE(zv::IsMainWindowEnabled());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRedo));
  EXPECT_EQ(doc->m_historyCurrent, 2);
}

TEST_F(EditFrame, CancelChangesNothing) {
  zv::EditCommand command = zv::WithDialog<FakeDlg>(
      40001, "試験", [](FakeDlg& d, const CZvImage&) { d.m_value = 3; },
      [](CZvImage& m, const FakeDlg& d) { m.resultPixels[0] = BYTE(d.m_value); });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  const QByteArray shown = Shown();
  const QStringList files = QDir(doc->m_workFolder).entryList(QDir::Files);
  FakeDlg::answer = zv::IDCANCEL;
  doc->RunEditCommand(command);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(doc->m_historyLast, 1);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  EXPECT_EQ(Counter(), 1);
  EXPECT_EQ(Rows().size(), 2);
  EXPECT_EQ(QDir(doc->m_workFolder).entryList(QDir::Files), files);
  FakeDlg::answer = zv::IDOK;
  doc->RunEditCommand(command);
  EXPECT_EQ(doc->m_pImage->resultPixels[0], 3);
  EXPECT_EQ(doc->m_historyLast, 2);
  EXPECT_EQ(frame->GetHistoryText(2), QStringLiteral("試験"));
}

TEST_F(EditFrame, CommandsNeedAPictureNoComposeModeAndNoOtherWork) {
  EXPECT_TRUE(zv::CommandRouter::Query(kFlipHorizontal).enabled);
  doc->m_composeMode = 1;
  EXPECT_FALSE(zv::CommandRouter::Query(kFlipHorizontal).enabled);
  doc->m_composeMode = 0;
  // A command started while another one or a build runs does nothing.
  doc->m_editing = true;
  zv::CommandRouter::Dispatch(kFlipHorizontal);
  doc->m_editing = false;
  doc->m_busy = 1;
  zv::CommandRouter::Dispatch(kFlipHorizontal);
  doc->m_busy = 0;
  EXPECT_EQ(doc->m_historyLast, -1);
  // Inside a command's pump, a second command is kept out too.
  int runs = 0;
  doc->RunEditCommand(zv::Plain(40002, "試験", [&](CZvImage&) {
    ++runs;
    doc->RunEditCommand(zv::Plain(40003, "試験", [&](CZvImage&) { ++runs; }));
  }));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(doc->m_historyLast, 1);
  delete doc->m_pImage;
  doc->m_pImage = nullptr;
  EXPECT_FALSE(zv::CommandRouter::Query(kFlipHorizontal).enabled);
  zv::CommandRouter::Dispatch(kFlipHorizontal);
  EXPECT_EQ(doc->m_historyLast, 1);
}

}  // namespace

namespace {

TEST_F(EditFrame, TheWindowDoesNotCloseWhileACommandRuns) {
  bool closed = true;
  doc->RunEditCommand(zv::Plain(40004, "試験", [&](CZvImage& m) {
    closed = frame->close();
    m.FlipHorizontal();
  }));
  EXPECT_FALSE(closed);
  EXPECT_EQ(doc->m_historyLast, 1);
}

}  // namespace

