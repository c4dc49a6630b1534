// Picture files of the picture class: loads through the codec layer, saves
// with their option dialogs, status and progress, and the program's own BMP
// reader for picture, overlay and mask.
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

#include "bmp_builder.h"
#include "codec_test_util.h"
#include "image/jpeg_save_dlg.h"
#include "image/png_save_dlg.h"
#include "image/tiff_save_dlg.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

using zvtest::Bytes;

// Messages compared with ui_.messages. kSizeDiffers means the file's size differs from the picture
// being edited, kUnsupported means an unsupported file format, and kNotOpened means the picture
// file could not be opened.
const QString kSizeDiffers = QString::fromUtf8("編集中の画像とサイズが異なります。\nファイルを読み込むことができません。");
const QString kUnsupported = QString::fromUtf8("非対応のファイル形式です。\nファイルを読み込むことができません。");
const QString kNotOpened = QString::fromUtf8("画像ファイルを開くことができませんでした。");

// Gives each test a scratch folder, a progress capture that records the status text and the
// progress bar, and a scripted UI. The scripted UI counts dialogs, records messages and answers
// each dialog with a queued handler.
class PictureFiles : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder_.Path(name); }
  QString QPath(const char* name) const { return QString::fromStdString(folder_.Path(name)); }
  bool Exists(const char* name) const { return QFile::exists(QPath(name)); }
  // Writes a BMP of the given spec and returns its path.
  std::string Bmp(const char* name, const bmptest::BmpSpec& spec) {
    zvtest::WriteFile(QPath(name), bmptest::Build(spec));
    return Path(name);
  }
  static auto Pattern(int w, int h) {
    return zvtest::MakeImage(w, h, [](int x, int y, int c) { return x * 37 + y * 59 + c * 101; });
  }

  codectest::Folder folder_;
  zvtest::ScopedProgress progress_;
  zv::UiScript ui_;
};

TEST_F(PictureFiles, BmpSaveAndLoadRestoreEveryByteWithStatusAndProgress) {
  auto image = Pattern(5, 3);
  const std::string path = Path("a.bmp");
  // Format 1, used here for .bmp names, saves without a dialog. It shows "save :" and the quoted
  // path as status, and steps progress once per row, ending at 3 of 3 for this 3-row picture. No
  // handle is left afterwards.
  ASSERT_TRUE(image->SaveImageFile(path.c_str(), 1));
  EXPECT_EQ(image->dibHandle, nullptr);
  EXPECT_EQ(progress_.model.statusText(), QString::fromUtf8("保存　：　”") + QPath("a.bmp") + QString::fromUtf8("”"));
  EXPECT_EQ(progress_.model.upper(), 3);
  EXPECT_EQ(progress_.model.GetProgressPos(), 3);
  EXPECT_TRUE(progress_.model.IsProgressBarVisible());
  EXPECT_EQ(ui_.dialogsShown, 0);

  // A picture of another size with leftover buffers takes the file's size and drops them.
  auto other = zvtest::MakeSolid(2, 2, 1, 2, 3);
  other->CopyResultToSource();
  other->FillMask(9);
  // Loading replaces the whole picture. It takes the file's 5 × 3 size and bytes, and frees the
  // source and mask instead of keeping them at the old size.
  ASSERT_TRUE(other->LoadFile(path.c_str()));
  EXPECT_EQ(other->width, 5);
  EXPECT_EQ(other->height, 3);
  EXPECT_EQ(other->bytesPerPixel, 3);
  EXPECT_EQ(Bytes(*other, other->resultPixels), Bytes(*image, image->resultPixels));
  EXPECT_EQ(other->sourcePixels, nullptr);
  EXPECT_EQ(other->maskPixels, nullptr);
  EXPECT_EQ(other->dibHandle, nullptr);
}

TEST_F(PictureFiles, FailedLoadsLeaveAnEmptyPicture) {
  // Fifteen bytes that start with JPEG markers but hold no picture. missing.png is never written.
  zvtest::WriteFile(QPath("bad.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 15));
  for (const char* name : {"bad.jpg", "missing.png"}) {
    auto image = Pattern(4, 4);
    image->CopyResultToSource();
    // A failed load empties the picture, dropping even its source. LoadFileScaled reports the
    // failure as 0.
    EXPECT_FALSE(image->LoadFile(Path(name).c_str())) << name;
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 0);
    EXPECT_EQ(image->resultPixels, nullptr);
    EXPECT_EQ(image->sourcePixels, nullptr);
    EXPECT_EQ(image->dibHandle, nullptr);

    auto scaled = Pattern(4, 4);
    EXPECT_EQ(scaled->LoadFileScaled(Path(name).c_str(), 3, 3), 0) << name;
    EXPECT_EQ(scaled->width, 0);
    EXPECT_EQ(scaled->resultPixels, nullptr);
  }
}

TEST_F(PictureFiles, ScaledLoadSamplesTruncatedPositions) {
  // Blue holds the column, green the row of the file.
  auto file = zvtest::MakeImage(100, 100, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 7); });
  const std::string path = Path("grid.bmp");
  ASSERT_TRUE(file->SaveImageFile(path.c_str(), 1));

  CZvImage image;
  ASSERT_EQ(image.LoadFileScaled(path.c_str(), 30, 30), 1);
  ASSERT_EQ(image.width, 30);
  ASSERT_EQ(image.height, 30);
  EXPECT_EQ(image.bytesPerPixel, 3);
  // Scaling 100 to 30 samples position i × 100 / 30, truncated: i = 1 gives 3, i = 3 gives 10 and
  // i = 29 gives 96. Blue along buffer row 0 checks columns, and green at the start of each buffer
  // row checks rows.
  const int expected[30] = {0,  3,  6,  10, 13, 16, 20, 23, 26, 30, 33, 36, 40, 43, 46,
                            50, 53, 56, 60, 63, 66, 70, 73, 76, 80, 83, 86, 90, 93, 96};
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(image.resultPixels[i * 3], expected[i]) << "column " << i;
    EXPECT_EQ(image.resultPixels[i * image.Stride() + 1], expected[i]) << "row " << i;
  }
  // A zero target size and a size past the limit are both refused. These failed loads leave no
  // result buffer.
  EXPECT_EQ(image.LoadFileScaled(path.c_str(), 0, 30), 0);
  EXPECT_EQ(image.LoadFileScaled(path.c_str(), 65535, 65535), 0);  // far beyond the size limit
  EXPECT_EQ(image.resultPixels, nullptr);
}

using Handler = std::function<int(QDialog&)>;

TEST_F(PictureFiles, SaveOptionsFromTheDialogsReachTheFile) {
  struct Case {
    int format;
    const char* name;
    Handler handler;
    std::function<void(const QByteArray&)> check;
  };
  // Each case queues one handler for the dialog its save opens. The handler sets options, accepts
  // and returns 1, and check inspects the written bytes.
  const Case cases[] = {
      {0, "progressive.jpg",
       [](QDialog& d) {
         auto& dlg = dynamic_cast<CJpegSaveDlg&>(d);
         dlg.SetSliderPos(CJpegSaveDlg::IDC_QUALITY_SLIDER, 95);
         dlg.CheckDlgButton(CJpegSaveDlg::IDC_PROGRESSIVE, 1);
         d.accept();
         return 1;
       },
       [](const QByteArray& f) {
         // FF C2 starts a progressive JPEG frame and FF C0 a baseline one, so only the progressive
         // marker may appear.
         EXPECT_TRUE(f.contains(QByteArray("\xFF\xC2", 2)));
         EXPECT_FALSE(f.contains(QByteArray("\xFF\xC0", 2)));
       }},
      {0, "default.jpg", [](QDialog& d) { d.accept(); return 1; },
       [](const QByteArray& f) {
         // Byte 11 after the FF C0 marker holds the first component's sampling factors. 0x22
         // samples luma twice per chroma sample in each direction.
         const qsizetype sof = f.indexOf(QByteArray("\xFF\xC0", 2));
         ASSERT_GT(sof, 0);
         EXPECT_EQ(uchar(f[sof + 11]), 0x22);  // quality 75: chroma halved
       }},
      {2, "interlaced.png",
       [](QDialog& d) {
         // Byte 28 of the written PNG is the header's interlace method, which the check expects to
         // be 1.
         dynamic_cast<CPngSaveDlg&>(d).CheckDlgButton(1192, 1);
         d.accept();
         return 1;
       },
       [](const QByteArray& f) { EXPECT_EQ(int(f[28]), 1); }},
      {3, "packbits.tif",
       [](QDialog& d) {
         // This case has no byte check of its own. After the loop the file is reloaded and must
         // equal the picture byte for byte.
         dynamic_cast<CTiffSaveDlg&>(d).SetRadioIndex(CTiffSaveDlg::IDC_NONE, 1);
         d.accept();
         return 1;
       },
       [](const QByteArray&) {}},
  };
  auto image = Pattern(7, 5);
  for (const Case& c : cases) {
    ui_.dialogHandlers.push_back(c.handler);
    ASSERT_TRUE(image->SaveImageFile(Path(c.name).c_str(), c.format)) << c.name;
    EXPECT_EQ(image->dibHandle, nullptr);
    c.check(zvtest::ReadFile(QPath(c.name)));
    CZvImage loaded;
    ASSERT_TRUE(loaded.LoadFile(Path(c.name).c_str())) << c.name;
    EXPECT_EQ(loaded.width, 7);
  }
  EXPECT_EQ(ui_.dialogsShown, 4);
  CZvImage tiff;
  ASSERT_TRUE(tiff.LoadFile(Path("packbits.tif").c_str()));
  EXPECT_EQ(Bytes(tiff, tiff.resultPixels), Bytes(*image, image->resultPixels));
}

TEST_F(PictureFiles, CancelledDialogsAndUnknownFormatsWriteNothing) {
  auto image = Pattern(3, 3);
  for (int format : {0, 2, 3}) {
    // A rejected dialog makes JPEG, PNG and TIFF saves all return false.
    ui_.dialogHandlers.push_back([](QDialog& d) { d.reject(); return 0; });
    EXPECT_FALSE(image->SaveImageFile(Path("x").c_str(), format)) << format;
  }
  EXPECT_EQ(ui_.dialogsShown, 3);
  // Format 4 is refused, and so is saving a mask the picture lacks, both without a dialog. The
  // empty folder shows that no file was begun, even for a picture without pixels.
  EXPECT_FALSE(image->SaveImageFile(Path("x").c_str(), 4));
  EXPECT_FALSE(image->SaveMaskFile(Path("x").c_str(), 1));  // no mask
  EXPECT_EQ(ui_.dialogsShown, 3);
  EXPECT_TRUE(folder_.Entries().isEmpty());

  CZvImage empty;
  EXPECT_FALSE(empty.SaveJpeg(Path("x").c_str()));
  EXPECT_FALSE(empty.SaveImageFile(Path("x").c_str(), 1));
  EXPECT_TRUE(folder_.Entries().isEmpty());
}

TEST_F(PictureFiles, MaskSaveWritesTheMaskWithItsOwnStatus) {
  auto image = Pattern(3, 2);
  image->FillMask(77);
  ASSERT_TRUE(image->SaveMaskFile(Path("m.bmp").c_str(), 1));
  // The mask save has its own status, "save mask :" and the path. Reading the file back gives the
  // mask bytes as picture bytes.
  EXPECT_EQ(progress_.model.statusText(), QString::fromUtf8("マスクを保存　：　”") + QPath("m.bmp") + QString::fromUtf8("”"));
  CZvImage loaded;
  ASSERT_TRUE(loaded.LoadFile(Path("m.bmp").c_str()));
  EXPECT_EQ(Bytes(loaded, loaded.resultPixels), Bytes(*image, image->maskPixels));
}

TEST_F(PictureFiles, SaveJpegWritesBaselineBestQuality) {
  auto image = Pattern(9, 4);
  ASSERT_TRUE(image->SaveJpeg(Path("t.jpg").c_str()));
  EXPECT_EQ(image->dibHandle, nullptr);
  EXPECT_EQ(ui_.dialogsShown, 0);
  const QByteArray f = zvtest::ReadFile(QPath("t.jpg"));
  const qsizetype sof = f.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  // The direct JPEG save opens no dialog and writes a baseline frame with sampling 0x11, so colour
  // is not subsampled.
  EXPECT_EQ(uchar(f[sof + 11]), 0x11);
}

// ---- the program's own BMP reader ------------------------------------------

bmptest::BmpSpec Spec(int w, int h, int bits, std::vector<std::uint32_t> colours) {
  bmptest::BmpSpec s;
  s.width = w;
  s.height = h;
  s.bits = bits;
  s.pixels = bmptest::Grid(w, h, std::move(colours));
  return s;
}

const std::vector<std::uint32_t> kColours{0x102030, 0xA0B0C0, 0xFFFFFF, 0x000080};

TEST_F(PictureFiles, LoadBmpFillsSourceWhiteOverlayAndGreyMask) {
  auto image = Pattern(3, 2);
  BYTE* result = image->resultPixels;
  ASSERT_TRUE(image->LoadBmp(Bmp("a.bmp", Spec(3, 2, 24, kColours)).c_str()));
  EXPECT_EQ(image->resultPixels, result);  // same size: the result is not touched
  EXPECT_EQ(image->Stride(), 12);
  // Each 0xRRGGBB colour lands as blue, green, red bytes, and each 3-pixel row is padded with
  // zeros to the 12-byte stride.
  EXPECT_EQ(Bytes(*image, image->sourcePixels), QByteArray::fromHex("302010c0b0a0ffffff000000ffffff800000302010000000"));
  // The overlay is white in every pixel byte, and the mask is 128, checked at byte 0 and at row 1,
  // byte 8. Loading also raises maskChanged.
  EXPECT_EQ(Bytes(*image, image->overPixels), QByteArray::fromHex("ffffffffffffffffff000000ffffffffffffffffff000000"));
  EXPECT_EQ(image->maskPixels[0], 128);
  EXPECT_EQ(image->maskPixels[12 + 8], 128);
  EXPECT_EQ(image->maskChanged, 1);

  // Another size: the old result no longer fits and is dropped.
  ASSERT_TRUE(image->LoadBmp(Bmp("b.bmp", Spec(5, 1, 24, kColours)).c_str()));
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->resultPixels, nullptr);
}

TEST_F(PictureFiles, LoadBmpRefusesOtherFilesWithoutChangingThePicture) {
  std::vector<std::pair<const char*, QByteArray>> files;
  // Each file breaks one rule: 8-bit depth, a wrong second signature byte, compression 1, an info
  // header size of 12 at offset 14, one missing pixel byte, a width of 0x7FFFFFFF at offset 18, or
  // nothing past the signature.
  files.push_back({"8-bit", bmptest::Build(Spec(3, 2, 8, kColours))});
  auto sig = Spec(3, 2, 24, kColours);
  sig.signature[1] = 'A';
  files.push_back({"signature", bmptest::Build(sig)});
  auto rle = Spec(3, 2, 24, kColours);
  rle.compression = 1;
  files.push_back({"compressed", bmptest::Build(rle)});
  QByteArray coreHeader = bmptest::Build(Spec(3, 2, 24, kColours));
  bmptest::Put(coreHeader, 14, 12, 4);
  files.push_back({"small info header", coreHeader});
  files.push_back({"truncated", bmptest::Build(Spec(3, 2, 24, kColours)).chopped(1)});
  QByteArray huge = bmptest::Build(Spec(3, 2, 24, kColours));
  bmptest::Put(huge, 18, 0x7FFFFFFF, 4);
  files.push_back({"huge", huge});
  files.push_back({"header only", QByteArray("BM")});

  for (const auto& [name, content] : files) {
    auto image = Pattern(2, 2);
    const QByteArray before = Bytes(*image, image->resultPixels);
    zvtest::WriteFile(QPath("x.bmp"), content);
    // A refusal leaves the picture as it was: still 2 × 2, with no source, overlay or mask, and
    // the same result bytes. No refusal shows a message, a missing file included.
    EXPECT_FALSE(image->LoadBmp(Path("x.bmp").c_str())) << name;
    EXPECT_EQ(image->width, 2) << name;
    EXPECT_EQ(image->sourcePixels, nullptr) << name;
    EXPECT_EQ(image->overPixels, nullptr) << name;
    EXPECT_EQ(image->maskPixels, nullptr) << name;
    EXPECT_EQ(Bytes(*image, image->resultPixels), before) << name;
  }
  auto image = Pattern(2, 2);
  EXPECT_FALSE(image->LoadBmp(Path("missing.bmp").c_str()));
  EXPECT_TRUE(ui_.messages.empty());
}

// 20000 × 20000 pixels need 1.2 GB a buffer, past the 1 GiB every buffer is
// held to: the reader refuses the file (here sparse, complete in length)
// before it asks for any memory.
TEST_F(PictureFiles, LoadBmpRefusesABufferPastTheLimitWithoutAllocating) {
  // 54 bytes are the 14-byte file header plus the 40-byte info header. Width and height at offsets
  // 18 and 22 become 20000, and the file is stretched to the length such rows need, so only the
  // size check can refuse it.
  QByteArray header = bmptest::Build(Spec(1, 1, 24, {0x000000}));
  header.truncate(54);
  bmptest::Put(header, 18, 20000, 4);
  bmptest::Put(header, 22, 20000, 4);
  zvtest::WriteFile(QPath("huge.bmp"), header);
  QFile file(QPath("huge.bmp"));
  ASSERT_TRUE(file.resize(54 + qint64(CZvImage::StrideFor(20000)) * 20000));
  auto image = Pattern(2, 2);
  // With a fault armed for picture memory, Asked staying 0 shows that the refusal came before any
  // request.
  zv::PictureMemoryFaults::FailNth(0);
  EXPECT_FALSE(image->LoadBmp(Path("huge.bmp").c_str()));
  EXPECT_EQ(zv::PictureMemoryFaults::Asked(), 0);
  EXPECT_EQ(image->width, 2);
  EXPECT_FALSE(CZvImage::SizeAllowed(20000, 20000));
  // 18000 × 18000 passes: a stride of 54000 times 18000 rows is 972,000,000 bytes, below 1 GiB
  // (1,073,741,824).
  EXPECT_TRUE(CZvImage::SizeAllowed(18000, 18000));
}

TEST_F(PictureFiles, EightAndTwentyFourBitFilesGiveTheSameOverlayAndMask) {
  const std::string eight = Bmp("8.bmp", Spec(3, 2, 8, kColours));
  const std::string full = Bmp("24.bmp", Spec(3, 2, 24, kColours));
  auto a = Pattern(3, 2), b = Pattern(3, 2);
  // An 8-bit file with a colour table gives the same overlay as a 24-bit file. Byte 8 is the red
  // of row 0's third pixel, which is white.
  ASSERT_TRUE(a->LoadOverlayBmp(eight.c_str()));
  ASSERT_TRUE(b->LoadOverlayBmp(full.c_str()));
  EXPECT_EQ(Bytes(*a, a->overPixels), Bytes(*b, b->overPixels));
  EXPECT_EQ(a->overPixels[3 * 2 + 2], 0xFF);
  ASSERT_TRUE(a->LoadMaskBmp(eight.c_str()));
  ASSERT_TRUE(b->LoadMaskBmp(full.c_str()));
  // A mask from either file takes the file's pixel bytes unchanged, so it equals the overlay from
  // the 24-bit file. Loading the mask leaves maskChanged at 0.
  EXPECT_EQ(Bytes(*a, a->maskPixels), Bytes(*b, b->overPixels));
  EXPECT_EQ(Bytes(*b, b->maskPixels), Bytes(*b, b->overPixels));
  EXPECT_EQ(a->maskChanged, 0);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PictureFiles, EightBitTableIsReadWholeWhateverTheDeclaredCount) {
  // Two colours declared, but the pixels use entry 3 of the full table.
  auto spec = Spec(2, 1, 8, {0x000000, 0x111111, 0x222222, 0x0A0B0C});
  // A used-colour count of 2 would cut the table before entry 3, but the second pixel still maps
  // to 0x0A0B0C. That pixel is stored as 0c 0b 0a, followed by two padding bytes of the 8-byte
  // stride.
  spec.pixels = {0x000000, 0x0A0B0C};
  spec.colorsUsed = 2;
  auto image = Pattern(2, 1);
  ASSERT_TRUE(image->LoadOverlayBmp(Bmp("a.bmp", spec).c_str()));
  EXPECT_EQ(Bytes(*image, image->overPixels), QByteArray::fromHex("0000000c0b0a0000"));
}

TEST_F(PictureFiles, OverlayComposesAndRefusesOtherSizesAndDepths) {
  auto image = zvtest::MakeSolid(3, 2, 0, 0, 0);
  image->CopyResultToSource();
  image->FillMask(255);
  // With a black source and mask 255, loading the overlay recomposes the result into the overlay
  // colours, checked over row 0's 9 bytes.
  ASSERT_TRUE(image->LoadOverlayBmp(Bmp("a.bmp", Spec(3, 2, 24, kColours)).c_str()));
  EXPECT_EQ(Bytes(*image, image->resultPixels).left(9), QByteArray::fromHex("302010c0b0a0ffffff"));

  const QByteArray overlay = Bytes(*image, image->overPixels);
  auto topDown = Spec(3, 2, 24, kColours);
  topDown.topDown = true;
  // A wider file and a top-down file are both refused with the size message. A 32-bit file gets
  // the could-not-open message instead, and the overlay keeps its earlier bytes.
  for (const std::string& path : {Bmp("b.bmp", Spec(4, 2, 24, kColours)), Bmp("c.bmp", topDown)}) {
    EXPECT_FALSE(image->LoadOverlayBmp(path.c_str()));
  }
  EXPECT_EQ(ui_.messages, (std::vector<QString>{kSizeDiffers, kSizeDiffers}));
  EXPECT_FALSE(image->LoadOverlayBmp(Bmp("d.bmp", Spec(3, 2, 32, kColours)).c_str()));
  EXPECT_EQ(ui_.messages, (std::vector<QString>{kSizeDiffers, kSizeDiffers, kNotOpened}));  // another depth
  EXPECT_EQ(Bytes(*image, image->overPixels), overlay);
}

TEST_F(PictureFiles, MaskLoadShowsStatusStepsRowsAndReportsRefusals) {
  auto image = Pattern(3, 4);
  ASSERT_TRUE(image->LoadMaskBmp(Bmp("a.bmp", Spec(3, 4, 24, kColours)).c_str()));
  // The mask load shows its own status ("open mask") and steps progress once per row, ending at 4
  // of 4.
  EXPECT_EQ(progress_.model.statusText(), QString::fromUtf8("マスクを開く"));
  EXPECT_EQ(progress_.model.upper(), 4);
  EXPECT_EQ(progress_.model.GetProgressPos(), 4);
  const QByteArray mask = Bytes(*image, image->maskPixels);

  struct Case {
    const char* name;
    QByteArray content;
    QString message;
  };
  QByteArray shortRows = bmptest::Build(Spec(3, 4, 8, kColours));
  shortRows.chop(3);
  // Every refusal other than a size mismatch is reported as an unsupported format: another depth,
  // an 8-bit file 3 bytes short, a non-BMP file, and a missing file. The mask keeps its bytes in
  // every case.
  const Case cases[] = {
      {"other size", bmptest::Build(Spec(3, 5, 24, kColours)), kSizeDiffers},
      {"16-bit", bmptest::Build(Spec(3, 4, 16, kColours)), kUnsupported},
      {"short rows", shortRows, kUnsupported},
      {"not a bmp", QByteArray(100, 'x'), kUnsupported},
  };
  for (const Case& c : cases) {
    ui_.messages.clear();
    zvtest::WriteFile(QPath("x.bmp"), c.content);
    EXPECT_FALSE(image->LoadMaskBmp(Path("x.bmp").c_str())) << c.name;
    EXPECT_EQ(ui_.messages, std::vector<QString>{c.message}) << c.name;
    EXPECT_EQ(Bytes(*image, image->maskPixels), mask) << c.name;
  }
  ui_.messages.clear();
  EXPECT_FALSE(image->LoadMaskBmp(Path("missing.bmp").c_str()));
  EXPECT_EQ(ui_.messages, std::vector<QString>{kUnsupported});
}

TEST_F(PictureFiles, OpenMaskMergesByMinimumOrMaximum) {
  const std::string path = Bmp("m.bmp", Spec(3, 2, 8, {0x646464}));  // grey 100
  // The file's grey 100 meets a mask of 200. With minimum set, each of the 9 pixel bytes per
  // 12-byte row becomes 100; otherwise each stays 200. maskChanged stays 0, and progress ends at 4
  // of 4.
  for (auto [minimum, expected] : {std::pair{true, 100}, {false, 200}}) {
    zvtest::ScopedProgress progress;
    auto image = Pattern(3, 2);
    image->FillMask(200);
    image->maskChanged = 0;
    ASSERT_TRUE(image->OpenMask(path.c_str(), minimum));
    for (int y = 0; y < 2; ++y)
      for (int b = 0; b < 9; ++b) EXPECT_EQ(image->maskPixels[y * 12 + b], expected) << minimum;
    EXPECT_EQ(image->maskChanged, 0);
    EXPECT_EQ(progress.model.upper(), 4);
    EXPECT_EQ(progress.model.GetProgressPos(), 4);
  }
  auto image = Pattern(2, 2);
  image->FillMask(200);
  // A 2 × 2 picture is refused with the size message, and its mask stays at 200.
  EXPECT_FALSE(image->OpenMask(path.c_str(), true));
  EXPECT_EQ(ui_.messages, std::vector<QString>{kSizeDiffers});
  EXPECT_EQ(image->maskPixels[0], 200);
}

}  // namespace
