// Every editing command with its n-th picture allocation failing, for every n
// the command makes: the user is told "メモリが不足しています。", the picture,
// its history, rows, files and profile stay as they were, and no picture
// memory is left behind. Each on a picture without history (its state 0 is
// recorded and dropped again), on one its shown state holds (the frame reads
// it back from there), and on one changed since (the frame keeps a copy).
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>

#include <algorithm>

#include "editing/edit_command.h"
#include "editing/edit_fixture.h"
#include "image/picture_memory.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"

namespace {

const QString kOutOfMemory = QStringLiteral("メモリが不足しています。");

class OutOfMemory : public zvtest::EditTest {
 protected:
  void TearDown() override {
    zv::PictureMemoryFaults::FailNth(0);
    EditTest::TearDown();
  }
  // A fresh 23 × 17 picture with every pixel different (an odd width: rows
  // carry padding), result only, as the frame finds a picture.
  void FreshPicture() {
    Picture(zvtest::MakeImage(23, 17, [](int x, int y, int c) { return (x * 37 + y * 11 + c * 71 + x * y) & 255; }));
  }
  enum class Start { kNoHistory, kShownState, kChangedSince };

  void ForgetHistory() {
    for (int i = doc->m_historyLast; i >= 0; --i) {
      QFile::remove(doc->GetHistoryPath(i));
      frame->DeleteHistoryItem(i);
    }
    doc->m_historyLast = doc->m_historyCurrent = doc->m_stateShown = -1;
  }
  void Prepare(Start start) {
    ForgetHistory();
    FreshPicture();
    if (start == Start::kNoHistory) return;
    // States 0 and 1 both hold the picture.
    ASSERT_TRUE(doc->RunEditCommand(zv::Plain(40020, "試験", [](CZvImage&) {})));
    ASSERT_EQ(doc->m_historyCurrent, 1);
    if (start == Start::kChangedSince) doc->m_pImage->resultPixels[4] ^= 0x5A;
  }
  // Every buffer of the picture as it stands.
  QByteArray Buffers() {
    const CZvImage& p = *doc->m_pImage;
    QByteArray all;
    for (const BYTE* b : {p.sourcePixels, p.overPixels, p.maskPixels}) all += b ? zvtest::Bytes(p, b) : QByteArray("-");
    return all;
  }
  // Runs the command with every dialog confirmed as it opens and every
  // colour chooser answered; n: the picture allocation that fails (0: none).
  // Returns how many picture allocations the run asked for.
  long Run(const zv::EditCommand& command, long n) {
    for (int i = 0; i < 4; ++i) {
      ui.dialogHandlers.push_back([](QDialog& d) {
        d.accept();
        return 1;
      });
      ui.colorAnswers.push_back(0x4080c0);
    }
    zv::PictureMemoryFaults::FailNth(n);
    doc->RunEditCommand(command);
    const long asked = zv::PictureMemoryFaults::Asked();
    zv::PictureMemoryFaults::FailNth(0);
    ui.dialogHandlers.clear();
    ui.colorAnswers.clear();
    return asked;
  }
};

TEST_F(OutOfMemory, EveryCommandFailsCleanlyAtEveryAllocation) {
  int runs = 0;
  for (const Start start : {Start::kNoHistory, Start::kShownState, Start::kChangedSince}) {
    SCOPED_TRACE(int(start));
    for (const zv::EditCommand& command : zv::EditCommands()) {
      SCOPED_TRACE(command.id);
      SCOPED_TRACE(command.label);
      Prepare(start);
      const long allocations = Run(command, 0);
      ASSERT_GE(allocations, 1) << "the frame's copy of the picture at least";
      for (long n = 1; n <= allocations; ++n) {
        SCOPED_TRACE(n);
        Prepare(start);
        const Everything before = Capture();
        const QByteArray buffers = Buffers();
        const long live = zv::PictureMemoryFaults::Live();
        ui.messages.clear();
        Run(command, n);
        ++runs;
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back(), kOutOfMemory);
        EXPECT_EQ(std::count(ui.messages.begin(), ui.messages.end(), kOutOfMemory), 1);
        EXPECT_TRUE(Capture() == before);
        EXPECT_EQ(Buffers(), buffers);
        EXPECT_EQ(zv::PictureMemoryFaults::Live(), live);
        EXPECT_TRUE(zv::IsMainWindowEnabled());
      }
    }
  }
  EXPECT_GT(runs, 600);
}

}  // namespace

