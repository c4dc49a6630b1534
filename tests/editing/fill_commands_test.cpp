// 塗りつぶし and the new picture, both through the fill dialog the document
// keeps, with its colour from the profile and the colour dialog scripted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

#include "app/solid_fill_dlg.h"
#include "editing/edit_fixture.h"
#include "platform/dialog_pane.h"

namespace {

constexpr int kFill = 32807;
constexpr int kNewPicture = 32797;
constexpr int kFlipHorizontal = 32874;

class FillCommands : public zvtest::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    zv::WriteProfileString(QStringLiteral("color"), QStringLiteral("NewSolid"), QString());
    Picture(zvtest::MakeImage(7, 3, [](int x, int y, int c) { return x * 30 + y * 9 + c; }));
  }
  void SetColor(COLORREF c) { zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("NewSolid"), int(c)); }
  static bool AllPixels(const CZvImage& m, const BYTE* buffer, int blue, int green, int red) {
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x) {
        const BYTE* p = buffer + y * m.Stride() + x * 3;
        if (p[0] != blue || p[1] != green || p[2] != red) return false;
      }
    return true;
  }
};

TEST_F(FillCommands, FillPaintsTheProfileColourAsAState) {
  SetColor(0x00FF8040);
  CSolidFillDlg* shown = nullptr;
  Answer<CSolidFillDlg>([&](CSolidFillDlg& d) {
    shown = &d;
    d.accept();
  });
  ASSERT_TRUE(Dispatch(kFill));
  EXPECT_EQ(shown, doc->m_fillDlg.get());  // the document's own dialog
  EXPECT_TRUE(AllPixels(*doc->m_pImage, doc->m_pImage->resultPixels, 0xFF, 0x80, 0x40));
  EXPECT_EQ(doc->m_historyLast, 1);
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("塗りつぶし")}));
  EXPECT_TRUE(ui.colorRequests.empty());
}

// With no colour stored the swatch shows red and the colour dialog opens on
// white. OK fills what the swatch shows: after a cancelled colour dialog the
// swatch's colour as it was, after a choice the chosen one, then stored.
TEST_F(FillCommands, OkFillsTheColourTheSwatchShows) {
  const struct {
    const char* name;
    std::vector<long long> answers;
    COLORREF filled;
    QString stored;
  } cases[] = {
      {"cancelled", {-1}, RGB(255, 0, 0), QString()},
      {"cancelled, then chosen", {-1, 0x00123456}, 0x00123456, QStringLiteral("1193046")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zv::WriteProfileString(QStringLiteral("color"), QStringLiteral("NewSolid"), QString());
    ui.colorRequests.clear();
    ui.colorAnswers.assign(c.answers.begin(), c.answers.end());
    COLORREF opened = 0;
    QColor shown;
    Answer<CSolidFillDlg>([&](CSolidFillDlg& d) {
      opened = d.m_color;
      auto* button = static_cast<QAbstractButton*>(d.GetDlgItem(CSolidFillDlg::IDC_COLOR_BUTTON));
      for (std::size_t i = 0; i < c.answers.size(); ++i) button->click();
      const QImage swatch = d.GetPane(CSolidFillDlg::IDC_SWATCH)->grab().toImage();
      shown = swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
      d.accept();
    });
    ASSERT_TRUE(Dispatch(kFill));
    EXPECT_EQ(opened, 255u);
    EXPECT_EQ(ui.colorRequests, std::vector<unsigned>(c.answers.size(), 0xFFFFFFu));
    EXPECT_EQ(shown, QColor(GetRValue(c.filled), GetGValue(c.filled), GetBValue(c.filled)));
    EXPECT_TRUE(AllPixels(*doc->m_pImage, doc->m_pImage->resultPixels, GetBValue(c.filled), GetGValue(c.filled),
                          GetRValue(c.filled)));
    EXPECT_EQ(zv::GetProfileString(QStringLiteral("color"), QStringLiteral("NewSolid")), c.stored);
  }
}

TEST_F(FillCommands, NewPictureReplacesThePictureOnlyOnOk) {
  SetColor(RGB(10, 20, 30));
  ASSERT_TRUE(Dispatch(kFlipHorizontal));
  CZvImage* old = doc->m_pImage;
  const Everything before = Capture();
  Answer<CSolidFillDlg>([](CSolidFillDlg& d) { d.reject(); });
  Dispatch(kNewPicture);
  EXPECT_EQ(doc->m_pImage, old);
  EXPECT_TRUE(Capture() == before);

  frame->PictureView()->m_displayMode = 4;
  ui.messageAnswers = {zv::IDNO};  // the flip is not kept
  bool sizesEnabled = false;
  Answer<CSolidFillDlg>([&](CSolidFillDlg& d) {
    sizesEnabled = d.IsDlgItemEnabled(CSolidFillDlg::IDC_WIDTH) && d.IsDlgItemEnabled(CSolidFillDlg::IDC_LENGTH);
    d.accept();
  });
  ASSERT_TRUE(Dispatch(kNewPicture));
  EXPECT_TRUE(sizesEnabled);
  const CZvImage& m = *doc->m_pImage;
  ASSERT_EQ(m.width, 100);  // the size edits are hidden: their start values
  ASSERT_EQ(m.height, 100);
  EXPECT_EQ(m.resultPixels, nullptr);
  EXPECT_TRUE(AllPixels(m, m.sourcePixels, 30, 20, 10));
  EXPECT_EQ(frame->PictureView()->m_displayMode, 1);
  EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("編集中の画像は保存されていません。保存しますか？")});
  EXPECT_EQ(doc->m_historyLast, -1);  // a history of its own, with no state yet
  EXPECT_TRUE(Rows().isEmpty());

  // The next command works on the colour and records it.
  ASSERT_TRUE(Dispatch(kFlipHorizontal));
  EXPECT_EQ(doc->m_historyLast, 1);
  EXPECT_TRUE(AllPixels(*doc->m_pImage, doc->m_pImage->resultPixels, 30, 20, 10));
}

TEST_F(FillCommands, CancelledFillChangesNothing) {
  ASSERT_TRUE(Dispatch(kFlipHorizontal));
  const Everything before = Capture();
  Answer<CSolidFillDlg>([](CSolidFillDlg& d) { d.reject(); });
  Dispatch(kFill);
  EXPECT_EQ(ui.dialogsShown, 1);
  EXPECT_TRUE(Capture() == before);
}

}  // namespace
