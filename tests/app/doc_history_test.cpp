// Undo and redo over the editor's history states, and leaving compose mode.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "frame_fixture.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

const QString kNothingToUndo = QStringLiteral("初期状態です。元に戻せません。");
const QString kNothingToRedo = QStringLiteral("最新状態です。やり直せません。");

// Red value of the shown picture's first pixel: state n is solid red n * 10.
int ShownState(const CPixmondeDoc& doc) { return doc.m_pImage->resultPixels[2] / 10; }

// Fixture that routes commands to the view first and then to the document, so that Dispatch and
// Query in each test reach their handlers. The destructor empties the chain so that no later test
// routes to these destroyed objects.
struct History : ::testing::Test {
  History() {
    zv::CommandRouter::SetChain([this] { return std::vector<zv::CommandTarget*>{&view, &doc}; });
    view.resize(200, 200);
  }
  ~History() override { zv::CommandRouter::SetChain({}); }

  // States 0..last on disk, sizes growing with n, state `shown` in the picture.
  void WriteStates(int last, int shown) {
    for (int n = 0; n <= last; ++n) {
      auto state = zvtest::MakeSolid(4 + n, 3, n * 10, 0, 0);
      ASSERT_TRUE(state->SaveSnapshot(doc.GetHistoryPath(n).toUtf8().constData()));
    }
    // The shown picture is built fresh rather than read from disk, yet it matches state `shown`
    // byte for byte.
    doc.m_pImage = zvtest::MakeSolid(4 + shown, 3, shown * 10, 0, 0).release();
    doc.m_historyLast = last;
    doc.m_historyCurrent = shown;
  }

  zv::UiScript ui;
  CPixmondeDoc doc;
  CPixmondeView view;
};

TEST_F(History, UndoWalksBackToStateZeroThenRedoComesForward) {
  WriteStates(3, 3);
  // A display mode other than 4, so that the check after the loop shows that undo sets it to 4.
  view.m_displayMode = 2;
  for (int expected : {2, 1, 0}) {
    EXPECT_TRUE(zv::CommandRouter::Dispatch(32884));
    EXPECT_EQ(doc.m_historyCurrent, expected);
    EXPECT_EQ(ShownState(doc), expected);
    EXPECT_EQ(doc.m_pImage->width, 4 + expected);
  }
  EXPECT_EQ(view.m_displayMode, 4);
  EXPECT_TRUE(ui.messages.empty());

  // At state 0 the command is greyed; run directly it only tells so.
  EXPECT_FALSE(zv::CommandRouter::Query(32884).enabled);
  doc.OnUndo();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], kNothingToUndo);
  EXPECT_EQ(doc.m_historyCurrent, 0);

  // Redo from state 0 reads state 1 back from disk.
  EXPECT_TRUE(zv::CommandRouter::Dispatch(32885));
  EXPECT_EQ(doc.m_historyCurrent, 1);
  EXPECT_EQ(ShownState(doc), 1);
}

TEST_F(History, RedoAtTheNewestStateOnlyTellsSo) {
  // Last equals current, so there is no newer state for redo to load.
  WriteStates(2, 2);
  EXPECT_FALSE(zv::CommandRouter::Query(32885).enabled);
  doc.OnRedo();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], kNothingToRedo);
  EXPECT_EQ(doc.m_historyCurrent, 2);
  EXPECT_EQ(ShownState(doc), 2);
}

TEST_F(History, UndoWithoutAnyHistoryChangesNothing) {
  // A fresh document has index -1 and no states. Red 90 is no state's value, so an unchanged pixel
  // proves nothing was loaded.
  doc.m_pImage = zvtest::MakeSolid(4, 3, 90, 0, 0).release();
  ASSERT_EQ(doc.m_historyCurrent, -1);
  EXPECT_FALSE(zv::CommandRouter::Query(32884).enabled);
  doc.OnUndo();
  EXPECT_EQ(doc.m_historyCurrent, -1);
  EXPECT_EQ(doc.m_pImage->resultPixels[2], 90);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], kNothingToUndo);
}

TEST_F(History, UnreadableStateLeavesIndexAndPicture) {
  WriteStates(2, 2);
  // Five bytes cannot hold a snapshot, so the undo load of state 1 fails. The index must stay at 2
  // to match the picture that is still shown.
  zvtest::WriteFile(doc.GetHistoryPath(1), "short");
  doc.OnUndo();
  EXPECT_EQ(doc.m_historyCurrent, 2);
  EXPECT_EQ(ShownState(doc), 2);
  EXPECT_EQ(ui.messages.size(), 1u);  // the failure is reported
}

TEST_F(History, FillsAfterLoadingAStateIntoAFreshPictureCoverEveryPixel) {
  WriteStates(1, 1);
  // A picture that had nothing but a state loaded into it.
  delete doc.m_pImage;
  doc.m_pImage = new CZvImage;
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32884));
  ASSERT_EQ(doc.m_historyCurrent, 0);
  // Loading a state sets the bytes per pixel on an image that had none.
  EXPECT_EQ(doc.m_pImage->bytesPerPixel, 3);

  // Checks pixels in B, G, R order, stepping 3 bytes per pixel and Stride() per row, so any
  // padding at the end of a row is not compared.
  const auto everyPixelIs = [&](const BYTE* buffer, int b, int g, int r) {
    const CZvImage& p = *doc.m_pImage;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const BYTE* px = buffer + y * p.Stride() + x * 3;
        if (px[0] != b || px[1] != g || px[2] != r) return false;
      }
    return true;
  };
  // Fills must still cover every pixel when bytesPerPixel is reset to 0.
  for (const BYTE bpp : {0, 3}) {  // also with the 0 a fresh picture carries
    SCOPED_TRACE(int(bpp));
    doc.m_pImage->bytesPerPixel = bpp;
    // Arguments are given as R, G, B and stored as B, G, R, so 1, 2, 3 is expected as 3, 2, 1.
    doc.m_pImage->FillResult(1, 2, 3);
    EXPECT_TRUE(everyPixelIs(doc.m_pImage->resultPixels, 3, 2, 1));
    doc.m_pImage->FillSource(4, 5, 6);
    EXPECT_TRUE(everyPixelIs(doc.m_pImage->sourcePixels, 4, 5, 6));
    doc.m_pImage->FillColor(RGB(7, 8, 9));
    EXPECT_TRUE(everyPixelIs(doc.m_pImage->resultPixels, 9, 8, 7));
  }
}

TEST_F(History, BuildSnapshotsDoNotOverwriteEditorStates) {
  WriteStates(1, 1);
  auto mosaic = zvtest::MakeSolid(9, 9, 250, 250, 250);
  // Snapshot 0 and history state 0 have different file names, so this 9x9 mosaic must not be what
  // the undo to state 0 loads.
  ASSERT_TRUE(mosaic->SaveSnapshot(doc.GetSnapshotPath(0).toUtf8().constData()));
  doc.OnUndo();
  EXPECT_EQ(doc.m_pImage->width, 4);
  EXPECT_EQ(ShownState(doc), 0);
}

TEST_F(History, UpdateRulesNeedAPictureAndNoComposeMode) {
  // The middle of three states, so that both undo and redo are enabled before either condition is
  // tested.
  WriteStates(2, 1);
  EXPECT_TRUE(zv::CommandRouter::Query(32884).enabled);
  EXPECT_TRUE(zv::CommandRouter::Query(32885).enabled);
  doc.m_composeMode = 1;
  EXPECT_FALSE(zv::CommandRouter::Query(32884).enabled);
  EXPECT_FALSE(zv::CommandRouter::Query(32885).enabled);
  doc.m_composeMode = 0;
  delete doc.m_pImage;
  doc.m_pImage = nullptr;
  EXPECT_FALSE(zv::CommandRouter::Query(32884).enabled);
  EXPECT_FALSE(zv::CommandRouter::Query(32885).enabled);
}

// FrameTest supplies the frame and the doc pointer used below.
struct HistoryInFrame : zvtest::FrameTest {};

TEST_F(HistoryInFrame, UndoAndRedoSelectTheStateInTheHistoryList) {
  for (int n = 0; n <= 2; ++n) {
    ASSERT_TRUE(zvtest::MakeSolid(3, 3, n, 0, 0)->SaveSnapshot(doc->GetHistoryPath(n).toUtf8().constData()));
    // Each history list item carries the index of its state, matching the file on disk.
    frame->InsertHistoryItem(QString::number(n), n);
  }
  doc->m_pImage = zvtest::MakeSolid(3, 3, 2, 0, 0).release();
  doc->m_historyLast = doc->m_historyCurrent = 2;
  EXPECT_TRUE(zv::CommandRouter::Dispatch(32884));
  EXPECT_TRUE(frame->IsHistoryItemSelected(1));
  EXPECT_TRUE(zv::CommandRouter::Dispatch(32884));
  EXPECT_TRUE(frame->IsHistoryItemSelected(0));
  EXPECT_TRUE(zv::CommandRouter::Dispatch(32885));
  EXPECT_TRUE(frame->IsHistoryItemSelected(1));
  // State n has red n here, so the value 1 shows that state 1 was loaded.
  EXPECT_EQ(doc->m_pImage->resultPixels[2], 1);
}

TEST_F(History, LeavingComposeModeKeepsTheOverlayAsResult) {
  auto overlay = zvtest::MakeSolid(5, 2, 1, 2, 3);
  doc.m_pImage = zvtest::MakeSolid(5, 2, 200, 200, 200).release();
  // A filled source buffer marks the picture as composing, and the emptiness checks below depend
  // on it.
  doc.m_pImage->CopyResultToSource();
  // Overlay buffer of the picture's own size, filled with a different colour so that the result
  // can be told apart.
  doc.m_pImage->overPixels = doc.m_pImage->AllocBuffer();
  std::copy_n(overlay->resultPixels, overlay->BufferSize(), doc.m_pImage->overPixels);
  doc.m_pImage->CopyResultToMask();
  doc.m_composeMode = 1;
  view.m_displayMode = 3;

  doc.LeaveCompositeMode();
  EXPECT_EQ(zvtest::Bytes(*doc.m_pImage, doc.m_pImage->resultPixels), zvtest::Bytes(*overlay, overlay->resultPixels));
  EXPECT_TRUE(doc.m_pImage->IsSourceEmpty());
  EXPECT_TRUE(doc.m_pImage->IsOverlayEmpty());
  EXPECT_TRUE(doc.m_pImage->IsMaskEmpty());
  EXPECT_EQ(view.m_displayMode, 4);
  EXPECT_EQ(doc.m_composeMode, 1);  // the caller ends the mode

  // Without an overlay the result stays.
  auto before = zvtest::Bytes(*doc.m_pImage, doc.m_pImage->resultPixels);
  // Only a source is set up again, with no overlay or mask, to test the case where there is no
  // overlay.
  doc.m_pImage->CopyResultToSource();
  doc.LeaveCompositeMode();
  EXPECT_EQ(zvtest::Bytes(*doc.m_pImage, doc.m_pImage->resultPixels), before);
  EXPECT_TRUE(doc.m_pImage->IsSourceEmpty());
}

}  // namespace
