// The editor's open commands on files that are no pictures they can read: a
// FIFO returns at once, and every damaged bitmap is refused with a message,
// the picture left as it was.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTemporaryDir>

#include <functional>

#include "app/frame_fixture.h"
#include "app/pixmonde_view.h"
#include "dialogs/tone/size_edits.h"
#include "editing/composite_source_dlg.h"
#include "editing/mask_open_dlg.h"
#include "image/bmp_builder.h"
#include "image/jpeg_builder.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

constexpr int kOpenPicture = 32771;
constexpr int kOpenMask = 32780;
constexpr int kOpenOverlay = 32782;
constexpr int kOpenMaskCombined = 32901;

const QString kNotOpened = QStringLiteral("画像ファイルを開くことができませんでした。");
const QString kUnsupported = QStringLiteral("非対応のファイル形式です。\nファイルを読み込むことができません。");
const QString kMaskNotOpened = QStringLiteral("ファイルを開くことができませんでした。");

class HostileFiles : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    ASSERT_TRUE(dir.isValid());
    SetUpPicture();
  }
  // A 4 × 3 picture with its source, as the mask and overlay commands need.
  void SetUpPicture() {
    delete doc->m_pImage;
    doc->m_pImage = zvtest::MakeImage(4, 3, [](int x, int y, int c) { return x * 31 + y * 7 + c; }).release();
    doc->m_pImage->CopyResultToSource();
  }
  // Every buffer of the picture, to compare before and after.
  QByteArray Picture() {
    const CZvImage& p = *doc->m_pImage;
    QByteArray all = QByteArray::number(p.width) + 'x' + QByteArray::number(p.height);
    for (const BYTE* b : {p.resultPixels, p.sourcePixels, p.overPixels, p.maskPixels})
      all += b ? zvtest::Bytes(p, b) : QByteArray("-");
    return all;
  }
  // Runs the open command id on path; the chooser (and for 32901 the
  // combine dialog) are answered.
  void Open(int id, const QString& path) {
    if (id == kOpenMaskCombined) {
      ui.dialogHandlers.push_back([path](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(path);
        return 1;
      });
      ui.dialogHandlers.push_back([](QDialog& d) {
        dynamic_cast<CMaskOpenDlg&>(d).accept();
        return 1;
      });
    } else {
      ui.fileAnswers.push_back(path);
    }
    zv::CommandRouter::Dispatch(id);
  }

  QTemporaryDir dir;
};

TEST_F(HostileFiles, AFifoThroughEveryOpenCommandReturnsAtOnceWithTheMessage) {
  const QString fifo = dir.filePath("pipe.bmp");
  ASSERT_TRUE(zvtest::MakeFifo(fifo));
  const struct {
    int id;
    std::vector<QString> messages;
  } cases[] = {
      {kOpenPicture, {kNotOpened}},
      {kOpenMask, {kNotOpened}},
      {kOpenOverlay, {kNotOpened}},
      {kOpenMaskCombined, {kUnsupported, kMaskNotOpened}},
  };
  doc->m_pImage->FillMask(77);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    doc->m_composeMode = c.id != kOpenPicture;  // the mask and overlay files need compose mode
    ui.messages.clear();
    const QByteArray before = Picture();
    EXPECT_TRUE(zvtest::ReturnsWithoutWriterHere(fifo, [&] { Open(c.id, fifo); })) << "waited for a writer";
    EXPECT_EQ(ui.messages, c.messages);
    EXPECT_EQ(Picture(), before);
  }
  doc->m_composeMode = 0;
}

// Damaged or foreign "BM" files of the picture's size: the overlay command
// says 61447, the mask command its reader's message; nothing is loaded.
TEST_F(HostileFiles, EveryDamagedBitmapIsRefusedWithAMessage) {
  const auto bmp = [](int bits, std::uint32_t compression = 0) {
    bmptest::BmpSpec fields;
    fields.width = 4;
    fields.height = 3;
    fields.bits = bits;
    fields.compression = compression;
    fields.pixels = bmptest::Grid(4, 3, {0x102030u, 0xffffffu, 0x000000u});
    return bmptest::Build(fields);
  };
  const auto with = [](QByteArray b, int at, std::uint32_t v, int bytes) {
    bmptest::Put(b, at, v, bytes);
    return b;
  };
  const QByteArray good = bmp(24);
  const QByteArray grey = bmp(8);
  // An OS/2 file: a 12-byte header with 16-bit sizes.
  QByteArray os2(26 + 3 * 12, '\0');
  os2[0] = 'B';
  os2[1] = 'M';
  bmptest::Put(os2, 10, 26, 4);
  bmptest::Put(os2, 14, 12, 4);
  bmptest::Put(os2, 18, 4, 2);
  bmptest::Put(os2, 20, 3, 2);
  bmptest::Put(os2, 22, 1, 2);
  bmptest::Put(os2, 24, 24, 2);
  const struct {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"signature only", good.left(2)},
      {"file header only", good.left(14)},
      {"header cut in the size", good.left(24)},
      {"header cut before the end", good.left(53)},
      {"no rows", good.left(54)},
      {"last row cut", good.left(good.size() - 5)},
      {"RLE8", with(grey, 30, 1, 4)},
      {"RLE4", bmp(4, 2)},
      {"bitfields 16", bmp(16, 3)},
      {"bitfields 32", bmp(32, 3)},
      {"JPEG inside", with(good, 30, 4, 4)},
      {"OS/2 header", os2},
      {"rows past the end", with(good, 10, std::uint32_t(good.size()) - 4, 4)},
      {"rows far past the end", with(good, 10, 0xFFFFFFF0u, 4)},
      {"information header past the end", with(good, 14, 4000, 4)},
      {"palette cut short", grey.left(54 + 40)},
      {"1 bit", bmp(1)},
      {"16 bits", bmp(16)},
      {"32 bits", bmp(32)},
      {"no depth", with(good, 28, 0, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("damaged.bmp");
    QFile::remove(path);
    ASSERT_TRUE(zvtest::WriteFile(path, c.data));
    const QByteArray before = Picture();
    frame->PictureView()->m_displayMode = 4;
    doc->m_composeMode = 1;
    ui.messages.clear();
    Open(kOpenOverlay, path);
    EXPECT_EQ(ui.messages, std::vector<QString>{kNotOpened});
    EXPECT_EQ(frame->PictureView()->m_displayMode, 4);
    ui.messages.clear();
    Open(kOpenMask, path);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(Picture(), before);
  }
  doc->m_composeMode = 0;
}

// A picture past the 1 GiB a buffer is refused with the resize dialog's
// message before anything is read or allocated.
TEST_F(HostileFiles, APictureTooLargeForItsBuffersIsSaidSo) {
  bmptest::BmpSpec fields;
  fields.pixels = {0};
  QByteArray header = bmptest::Build(fields).left(54);
  bmptest::Put(header, 18, 20000, 4);
  bmptest::Put(header, 22, 20000, 4);
  const QString path = dir.filePath("huge.bmp");
  ASSERT_TRUE(zvtest::WriteFile(path, header));
  QFile file(path);
  ASSERT_TRUE(file.resize(54 + qint64(CZvImage::StrideFor(20000)) * 20000));  // sparse
  const QByteArray before = Picture();
  zv::PictureMemoryFaults::FailNth(0);
  Open(kOpenPicture, path);
  EXPECT_EQ(zv::PictureMemoryFaults::Asked(), 0);
  EXPECT_EQ(ui.messages, std::vector<QString>{QString::fromUtf8(zv::kPictureTooLarge)});
  EXPECT_EQ(Picture(), before);
}

// JPEG files the codec layer refuses: one of endless scans (a small file
// that would keep the decoder busy for minutes) is a file that cannot be
// opened, one whose picture no buffer may hold gets the size message.
TEST_F(HostileFiles, ARefusedJpegIsSaidToBeUnreadableOrTooLarge) {
  const QByteArray progressive = jpegtest::Saved(64, 48, true);
  const struct {
    const char* name;
    QByteArray file;
    QString message;
  } cases[] = {
      {"endless scans", jpegtest::WithScans(progressive, 20000), kNotOpened},
      {"too large", jpegtest::ClaimingSize(jpegtest::Saved(16, 16, false), 30000, 30000),
       QString::fromUtf8(zv::kPictureTooLarge)},
      {"too large to decode", jpegtest::ClaimingSize(progressive, 12000, 12000), QString::fromUtf8(zv::kPictureTooLarge)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("refused.jpg");
    QFile::remove(path);
    ASSERT_TRUE(zvtest::WriteFile(path, c.file));
    const QByteArray before = Picture();
    ui.messages.clear();
    Open(kOpenPicture, path);
    EXPECT_EQ(ui.messages, std::vector<QString>{c.message});
    EXPECT_EQ(Picture(), before);
  }
}

// Every open command, undo and the compose mode's entry with their n-th
// picture allocation failing, for every n they make: the message once, the
// picture and its history as they were, nothing of the picture memory left.
TEST_F(HostileFiles, EveryReaderWithoutItsMemorySaysSoAndKeepsThePicture) {
  const auto bmp = [&](const char* name, int bits) {
    bmptest::BmpSpec fields;
    fields.width = 4;
    fields.height = 3;
    fields.bits = bits;
    fields.pixels = bmptest::Grid(4, 3, {0x102030u, 0x405060u, 0xa0b0c0u});
    const QString path = dir.filePath(name);
    EXPECT_TRUE(zvtest::WriteFile(path, bmptest::Build(fields)));
    return path;
  };
  const QString full = bmp("full.bmp", 24), grey = bmp("grey.bmp", 8);
  const QString jpeg = dir.filePath("photo.jpg");
  ASSERT_TRUE(zvtest::WriteFile(jpeg, jpegtest::Saved(4, 3, false)));
  const auto withHistory = [&] {
    // States 0 and 1 of a flipped picture.
    zv::CommandRouter::Dispatch(32874);
    ASSERT_EQ(doc->m_historyCurrent, 1);
  };
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> run;
  } cases[] = {
      {"open picture", [] {}, [&] { Open(kOpenPicture, full); }},
      {"open JPEG", [] {}, [&] { Open(kOpenPicture, jpeg); }},
      {"open mask", [&] { doc->m_composeMode = 1; }, [&] { Open(kOpenMask, grey); }},
      {"open overlay", [&] { doc->m_composeMode = 1; }, [&] { Open(kOpenOverlay, full); }},
      {"combine mask", [&] { doc->m_composeMode = 1; }, [&] { Open(kOpenMaskCombined, grey); }},
      {"undo", withHistory, [] { zv::CommandRouter::Dispatch(32884); }},
      {"compose mode", withHistory,
       [&] {
         ui.dialogHandlers.push_back([](QDialog& d) {
           auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
           dlg.SetCurSel(1199, 0);  // the state before
           dlg.OnSelChangeList();
           return 1;
         });
         zv::CommandRouter::Dispatch(32886);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fresh = [&] {
      doc->EndCompositeMode();
      doc->m_composeMode = 0;
      for (int i = doc->m_historyLast; i >= 0; --i) {
        QFile::remove(doc->GetHistoryPath(i));
        frame->DeleteHistoryItem(i);
      }
      doc->m_historyLast = doc->m_historyCurrent = doc->m_stateShown = -1;
      SetUpPicture();
      c.prepare();
      ui.messages.clear();
      ui.dialogHandlers.clear();
    };
    fresh();
    zv::PictureMemoryFaults::FailNth(0);
    c.run();
    const long allocations = zv::PictureMemoryFaults::Asked();
    ASSERT_GE(allocations, 1);
    EXPECT_TRUE(ui.messages.empty());
    for (long n = 1; n <= allocations; ++n) {
      SCOPED_TRACE(n);
      fresh();
      const QByteArray before = Picture();
      const int last = doc->m_historyLast, current = doc->m_historyCurrent, compose = doc->m_composeMode;
      const long live = zv::PictureMemoryFaults::Live();
      zv::PictureMemoryFaults::FailNth(n);
      c.run();
      zv::PictureMemoryFaults::FailNth(0);
      EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("メモリが不足しています。")});
      EXPECT_EQ(Picture(), before);
      EXPECT_EQ(doc->m_historyLast, last);
      EXPECT_EQ(doc->m_historyCurrent, current);
      EXPECT_EQ(doc->m_composeMode, compose);
      EXPECT_EQ(zv::PictureMemoryFaults::Live(), live);
    }
  }
  doc->m_composeMode = 0;
}

}  // namespace
