// The open dialog's picture-information panel.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/custom_file_dialog.h"
#include "app/pixmonde_doc.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

// The 54 bytes of a bitmap's two headers.
QByteArray BitmapHeader(int width, int height, int bits) {
  // The header is 54 bytes: 14 for the file header and 40 for the info header. Only the signature,
  // info header size, width, height, planes and bit count are set, and all other bytes stay zero.
  QByteArray h(54, '\0');
  h[0] = 'B';
  h[1] = 'M';
  // Writes v little-endian into n bytes; width 640 (0x280) at offset 18 becomes 0x80, 0x02, 0, 0.
  auto put = [&h](int offset, quint32 v, int n) {
    for (int i = 0; i < n; ++i) h[offset + i] = char((v >> (8 * i)) & 0xFF);
  };
  put(14, 40, 4);
  put(18, quint32(width), 4);
  // A negative height such as -50 goes in as its two's complement through the quint32 cast.
  put(22, quint32(height), 4);
  put(26, 1, 2);
  put(28, quint32(bits), 2);
  return h;
}

// One dialog serves all the calls in a test, so each file change sees the panel text that the
// previous one left.
struct FileDialogPanel : ::testing::Test {
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(zvtest::WriteFile(path, bytes));
    return path;
  }
  QTemporaryDir dir;
  // The filter is in "description|pattern||" form; the last test checks how Qt's name filter is
  // built from it.
  CCustomFileDialog dlg{true, QString(), QString(), 0, QStringLiteral("bmpファイル(*.bmp)|*.bmp||")};
};

TEST_F(FileDialogPanel, ShowsSizeAndDepthOfTheSelectedBitmap) {
  struct Case {
    int width, height, bits;
    const char* size;
    const char* depth;
  };
  // Cases whose size is nullptr check only the depth text.
  const Case cases[] = {
      {640, 480, 24, "選択されている画像サイズは   Width = 640 pixels , Length = 480 pixels", "24ビット色：対応形式です。"},
      {100, -50, 8, "選択されている画像サイズは   Width = 100 pixels , Length = -50 pixels", "256色：対応形式です。"},
      {3, 2, 1, nullptr, "2色：非対応形式です。"},
      {3, 2, 4, nullptr, "16色：非対応形式です。"},
      {3, 2, 16, nullptr, "32000色：非対応形式です。"},
      {3, 2, 32, nullptr, "32ビット色：非対応形式です。"},
  };
  for (const Case& c : cases) {
    // Ten filler bytes follow the header. The same a.bmp is overwritten on every round.
    dlg.OnFileNameChange(Write("a.bmp", BitmapHeader(c.width, c.height, c.bits) + QByteArray(10, 'x')));
    if (c.size) {
      EXPECT_EQ(dlg.PanelText(1055), QString::fromUtf8(c.size));
    }
    EXPECT_EQ(dlg.PanelText(1057), QString::fromUtf8(c.depth)) << c.bits;
  }
  // A depth outside the table keeps the previous depth text.
  dlg.OnFileNameChange(Write("b.bmp", BitmapHeader(7, 9, 2)));
  EXPECT_EQ(dlg.PanelText(1055), QStringLiteral("選択されている画像サイズは   Width = 7 pixels , Length = 9 pixels"));
  // Bit count 2 is in no case, so the size updates while the depth text from the last case stays.
  EXPECT_EQ(dlg.PanelText(1057), QStringLiteral("32ビット色：非対応形式です。"));
}

TEST_F(FileDialogPanel, FoldersChangeNothingAndNonBitmapsEmptyTheFields) {
  dlg.OnFileNameChange(Write("a.bmp", BitmapHeader(640, 480, 24)));
  const QString size = dlg.PanelText(1055);
  // Neither a folder nor a file that does not exist changes the size text.
  dlg.OnFileNameChange(dir.path());
  dlg.OnFileNameChange(dir.filePath("missing.bmp"));
  EXPECT_EQ(dlg.PanelText(1055), size);

  // The two inputs are a header one byte short and 60 bytes with no BM signature. A valid bitmap
  // is shown first each round, so the check sees the fields being emptied.
  for (const QByteArray& bytes : {BitmapHeader(640, 480, 24).left(53), QByteArray(60, 'J')}) {
    dlg.OnFileNameChange(Write("a.bmp", BitmapHeader(640, 480, 24)));
    dlg.OnFileNameChange(Write("c.bin", bytes));
    EXPECT_EQ(dlg.PanelText(1055), QString());
    EXPECT_EQ(dlg.PanelText(1057), QString());
  }
}

TEST_F(FileDialogPanel, RunsThroughTheSeamWithTheEditedPictureSize) {
  CPixmondeDoc doc;
  doc.m_pImage = zvtest::MakeSolid(320, 200, 0, 0, 0).release();
  const QString path = Write("mask.bmp", BitmapHeader(320, 200, 8));
  zv::UiScript ui;
  // Runs while the dialog is modal. It checks that the edited-picture line uses the document's 320
  // × 200 image, then selects the file and returns 1 to accept.
  ui.dialogHandlers.push_back([&](QDialog&) {
    EXPECT_EQ(dlg.PanelText(1056), QStringLiteral("現在編集中の画像サイズは    Width = 320 pixels , Length = 200 pixels"));
    dlg.selectFile(path);
    return 1;
  });
  EXPECT_EQ(dlg.DoModal(), zv::IDOK);
  EXPECT_EQ(QDir::cleanPath(dlg.GetPathName()), QDir::cleanPath(path));
  EXPECT_EQ(dlg.nameFilters(), QStringList{QStringLiteral("bmpファイル(*.bmp) (*.bmp)")});
  EXPECT_EQ(dlg.DoModal(), zv::IDCANCEL);  // no answer: cancelled
}

}  // namespace
