// The editor's file commands through the document's routing, with scripted
// file choosers and option dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "editing/mask_open_dlg.h"
#include "image/bmp_builder.h"
#include "image/jpeg_builder.h"
#include "image/zv_image.h"
#include "platform/native_path.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

constexpr int kOpenPicture = 32771;
constexpr int kOpenMask = 32780;
constexpr int kOpenOverlay = 32782;
constexpr int kSaveAs = 32900;
constexpr int kOpenMaskCombined = 32901;
constexpr int kSaveMask = 32781;

class EditorFiles : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    ASSERT_TRUE(dir.isValid());
  }
  QString Write(const QString& name, const QByteArray& data) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(zvtest::WriteFile(path, data));
    return path;
  }
  // A w × h BMP whose pixel (x, row y) is colour(x, y).
  template <class Fn>
  QByteArray Bmp(int w, int h, int bits, Fn colour) {
    bmptest::BmpSpec spec;
    spec.width = w;
    spec.height = h;
    spec.bits = bits;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) spec.pixels.push_back(colour(x, y));
    return bmptest::Build(spec);
  }
  void UsePicture(int w, int h) {
    delete doc->m_pImage;
    doc->m_pImage = zvtest::MakeImage(w, h, [](int x, int y, int c) { return (x * 9 + y * 5 + c * 70) & 255; }).release();
  }
  CZvImage& P() { return *doc->m_pImage; }
  QByteArray Buffer(const BYTE* b) { return zvtest::Bytes(P(), b); }
  bool Open(int id, const QString& path) {
    ui.fileAnswers.push_back(path);
    return zv::CommandRouter::Dispatch(id);
  }

  QTemporaryDir dir;
};

TEST_F(EditorFiles, AnOpenedPictureIsTheResultItselfAndKeepsNoHistory) {
  UsePicture(3, 3);
  const QString bmp = Write("a.bmp", Bmp(5, 3, 24, [](int x, int y) { return 0x102030u * (x + 1) + y; }));
  frame->PictureView()->m_displayMode = 3;
  ASSERT_TRUE(Open(kOpenPicture, bmp));
  ASSERT_EQ(P().width, 5);
  EXPECT_EQ(P().height, 3);
  EXPECT_TRUE(P().IsSourceEmpty() && P().IsOverlayEmpty() && P().IsMaskEmpty());
  // Drawing shows the file's pixels, not a blend with white.
  P().RecomposeIfChanged();
  const int s = P().Stride();
  EXPECT_EQ(P().resultPixels[0], 0x30 + 0);      // (0, 0): blue
  EXPECT_EQ(P().resultPixels[2 * s + 3 * 4 + 2], (0x10 * 5) & 255);  // (4, 2): red
  EXPECT_EQ(P().resultPixels[2 * s + 3 * 4], (0x30 * 5 + 2) & 255);
  EXPECT_EQ(frame->PictureView()->m_displayMode, 4);
  EXPECT_EQ(doc->m_historyLast, -1);
  EXPECT_EQ(frame->GetHistoryCount(), 0);

  // Other depths go through the codec layer.
  ASSERT_TRUE(Open(kOpenPicture, Write("grey.bmp", Bmp(4, 2, 8, [](int x, int) { return 0x404040u * x; }))));
  ASSERT_EQ(P().width, 4);
  EXPECT_EQ(P().resultPixels[3 * 3], 0xc0);
  EXPECT_TRUE(P().IsMaskEmpty());

  // A JPEG goes through the codec layer.
  UsePicture(8, 6);
  const QString jpg = dir.filePath("b.jpg");
  ui.dialogHandlers.push_back([](QDialog&) { return 1; });  // JPEG options: OK
  ASSERT_TRUE(P().SaveImageFile(QFile::encodeName(jpg).constData(), 0));
  UsePicture(2, 2);
  ASSERT_TRUE(Open(kOpenPicture, jpg));
  EXPECT_EQ(P().width, 8);
  EXPECT_EQ(P().height, 6);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditorFiles, APictureFileThatCannotBeReadLeavesTheCurrentPicture) {
  QByteArray truncated = Bmp(6, 4, 24, [](int, int) { return 0x808080u; });
  truncated.chop(10);
  const struct {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"short.bmp", truncated},
      {"eight.bmp", [&] {
         QByteArray b = Bmp(4, 4, 8, [](int x, int) { return 0x010101u * x; });
         b[28] = 7;  // no such depth
         return b;
       }()},
      {"noise.jpg", QByteArray("not a picture at all")},
  };
  UsePicture(4, 3);
  const QByteArray before = Buffer(P().resultPixels);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ASSERT_TRUE(Open(kOpenPicture, Write(c.name, c.data)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QStringLiteral("画像ファイルを開くことができませんでした。"));
    EXPECT_EQ(P().width, 4);
    EXPECT_EQ(Buffer(P().resultPixels), before);
  }
}

// Some cameras and programs leave out a JPEG's end marker: the picture opens
// as the whole file does. A file stopped short is refused as before.
TEST_F(EditorFiles, AJpegWithoutItsEndMarkerOpensAndOneCutShortIsRefused) {
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const QByteArray whole =
        jpegtest::Encoded(61, 45, progressive ? jpegtest::Coding::kProgressive : jpegtest::Coding::kBaseline);
    ASSERT_TRUE(Open(kOpenPicture, Write("whole.jpg", whole)));
    ASSERT_EQ(P().width, 61);
    const QByteArray expected = Buffer(P().resultPixels);
    UsePicture(4, 3);

    ASSERT_TRUE(Open(kOpenPicture, Write("no_end.jpg", jpegtest::WithoutEndMarker(whole))));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(P().width, 61);
    EXPECT_EQ(P().height, 45);
    EXPECT_EQ(Buffer(P().resultPixels), expected);

    ASSERT_TRUE(Open(kOpenPicture, Write("cut.jpg", jpegtest::CutShort(whole))));
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("画像ファイルを開くことができませんでした。")});
    EXPECT_EQ(Buffer(P().resultPixels), expected);
    ui.messages.clear();
  }
}

TEST_F(EditorFiles, MaskAndOverlayFilesNeedCompositingASourceAndThePicturesSize) {
  UsePicture(4, 3);
  // Outside compose mode the commands are not offered.
  EXPECT_FALSE(zv::CommandRouter::Dispatch(kOpenMask));
  EXPECT_FALSE(zv::CommandRouter::Dispatch(kOpenOverlay));
  EXPECT_TRUE(ui.messages.empty());
  doc->m_composeMode = 1;
  doc->OnOpenMaskFile();  // no source: no chooser either
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("背景画像が存在しません。\nまず背景画像を読み込んでください。"));
  EXPECT_TRUE(ui.fileRequests.empty());

  P().CopyResultToSource();
  P().FillMask(9);
  const QByteArray mask = Buffer(P().maskPixels);
  ui.messages.clear();
  ASSERT_TRUE(Open(kOpenMask, Write("big.bmp", Bmp(5, 3, 8, [](int, int) { return 0u; }))));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("編集中の画像とサイズが異なります。\nファイルを読み込むことができません。"));
  EXPECT_EQ(Buffer(P().maskPixels), mask);

  // An 8-bit file expands through its palette; the view shows the mask.
  ASSERT_TRUE(Open(kOpenMask, Write("grey.bmp", Bmp(4, 3, 8, [](int x, int) { return 0x111111u * x; }))));
  EXPECT_EQ(P().maskPixels[3 * 3 + 1], 0x33);
  EXPECT_EQ(frame->PictureView()->m_displayMode, 3);

  ui.messages.clear();
  ASSERT_TRUE(Open(kOpenOverlay, Write("over.jpg", QByteArray("\xff\xd8 not a bitmap"))));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("画像ファイルを開くことができませんでした。"));
  EXPECT_TRUE(P().IsOverlayEmpty());
  ASSERT_TRUE(Open(kOpenOverlay, Write("over.bmp", Bmp(4, 3, 24, [](int, int) { return 0x0a141eu; }))));
  EXPECT_EQ(P().overPixels[0], 0x1e);
  EXPECT_EQ(P().overPixels[2], 0x0a);
  EXPECT_EQ(frame->PictureView()->m_displayMode, 2);
  doc->m_composeMode = 0;
}

TEST_F(EditorFiles, SaveAsChoosesTheFormatFromTheExtensionInAnyCase) {
  UsePicture(7, 5);
  const QByteArray shown = Buffer(P().resultPixels);
  const struct {
    const char* name;
    bool asks;      // an option dialog comes first
    bool lossless;
  } cases[] = {
      {"p.bmp", false, true}, {"p.BMP", false, true}, {"p.jpg", true, false}, {"p.JPG", true, false},
      {"p.jpeg", true, false}, {"p.png", true, true}, {"p.Png", true, true}, {"p.tif", true, true},
      {"p.TIFF", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    const int shownBefore = ui.dialogsShown;
    if (c.asks) ui.dialogHandlers.push_back([](QDialog&) { return 1; });
    ASSERT_TRUE(Open(kSaveAs, path));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.dialogsShown - shownBefore, c.asks ? 1 : 0);
    CZvImage back;
    ASSERT_TRUE(back.LoadFile(QFile::encodeName(path).constData()));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    if (c.lossless) {
      EXPECT_EQ(zvtest::Bytes(back, back.resultPixels), shown);
    }
  }
  ASSERT_EQ(ui.fileRequests.size(), std::size(cases));
  EXPECT_TRUE(ui.fileRequests[0].save);
  EXPECT_TRUE(ui.fileRequests[0].suffixFromFilter);
}

TEST_F(EditorFiles, SaveAsFailuresSayWhatFailedAndWriteNothing) {
  UsePicture(3, 2);
  // No format for the extension.
  ASSERT_TRUE(Open(kSaveAs, dir.filePath("p.gif")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("ファイルを保存できませんでした。\n")));
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("拡張子")));
  EXPECT_FALSE(ui.messages[0].contains(QStringLiteral("インストール")));
  EXPECT_FALSE(QFile::exists(dir.filePath("p.gif")));
  // Cancel in the JPEG options.
  ui.messages.clear();
  ui.dialogHandlers.push_back([](QDialog&) { return 0; });
  ASSERT_TRUE(Open(kSaveAs, dir.filePath("p.jpg")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(dir.filePath("p.jpg")));
  EXPECT_FALSE(QFile::exists(dir.filePath("p.jpg")));
  // Into a folder that does not exist.
  ui.messages.clear();
  ASSERT_TRUE(Open(kSaveAs, dir.filePath("none/p.bmp")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("none/p.bmp")));
}

// A picture the user made read-only is not saved over: the save says it
// failed, and the file stays as it was, with nothing beside it. Root passes
// over file modes: the save runs as an ordinary user.
TEST_F(EditorFiles, SaveAsOverAReadOnlyFileSaysItFailedAndKeepsTheFile) {
  UsePicture(5, 4);
  const QString path = dir.filePath("p.bmp");
  const zvtest::OrdinaryUserRun run = zvtest::RunAsOrdinaryUser(dir.path(), [&] {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool ok, const char* what) {
      if (!ok) failures.push_back(what);
    };
    // A profile of the user's own (the command keeps the folder in it).
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    expect(zvtest::WriteFile(path, "old") && chmod(QFile::encodeName(path).constData(), 0444) == 0, "set-up");
    expect(Open(kSaveAs, path), "the command did not run");
    const QString told = QStringList(ui.messages.begin(), ui.messages.end()).join(QStringLiteral(" | "));
    if (told != QStringLiteral("ファイルを保存できませんでした。\n”") + path + QStringLiteral("”"))
      failures.push_back("not the save-failure message alone: " + told.toStdString());
    expect(zvtest::ReadFile(path) == "old", "the file changed");
    expect(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == (QStringList{"config", "p.bmp"}),
           "something was left beside the file");
    expect(doc->m_picturePath != QFileInfo(path).absoluteFilePath(), "the picture took the name it was not saved as");
    return failures;
  });
  if (!run.ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// A picture whose name is not UTF-8 (named so on the command line) opens
// under its bytes; 別名で保存 offers its name as it shows, and a save that
// fails names the file readably.
TEST_F(EditorFiles, APictureWhoseNameIsNotUtf8) {
  const QByteArray folder = QFile::encodeName(dir.path());
  const QString made = Write("made.bmp", Bmp(4, 3, 24, [](int x, int y) { return 0x102030u * (x + 1) + y; }));
  const zvtest::ScopedRemoval gone(folder + "/photo\xFF.bmp");
  ASSERT_EQ(std::rename(QFile::encodeName(made).constData(), (folder + "/photo\xFF.bmp").constData()), 0);
  ASSERT_TRUE(doc->OpenPictureFile(zv::DecodePath(folder + "/photo\xFF.bmp")));
  EXPECT_EQ(P().width, 4);
  EXPECT_EQ(zv::EncodePath(doc->m_picturePath), folder + "/photo\xFF.bmp");

  ASSERT_TRUE(Open(kSaveAs, QString()));  // cancelled
  EXPECT_EQ(ui.fileRequests.back().initialPath, dir.path() + QStringLiteral("/photo\uFFFD.bmp"));
  ASSERT_TRUE(Open(kSaveAs, zv::DecodePath(folder + "/none/p\xFE.bmp")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].endsWith(QStringLiteral("/none/p\uFFFD.bmp”"))) << ui.messages[0].toStdString();
}

// A name that is a symbolic link: the file it leads to gets the picture, and
// the link stays a link (through a chain of links, or to a file not there yet).
TEST_F(EditorFiles, SavingOntoALinkReplacesTheFileItLeadsTo) {
  UsePicture(5, 4);
  const QByteArray shown = Buffer(P().resultPixels);
  ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
  const QString real = dir.filePath("real/p.bmp");
  ASSERT_TRUE(zvtest::WriteFile(real, "old"));
  ASSERT_TRUE(QFile::link("real/p.bmp", dir.filePath("first.bmp")));   // relative
  ASSERT_TRUE(QFile::link(dir.filePath("first.bmp"), dir.filePath("link.bmp")));  // absolute, to a link
  ASSERT_TRUE(QFile::link("real/new.bmp", dir.filePath("dangling.bmp")));
  for (const char* name : {"link.bmp", "dangling.bmp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Open(kSaveAs, dir.filePath(name)));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(QFileInfo(dir.filePath(name)).isSymLink());
  }
  EXPECT_TRUE(QFileInfo(dir.filePath("first.bmp")).isSymLink());
  for (const QString& file : {real, dir.filePath("real/new.bmp")}) {
    CZvImage back;
    ASSERT_TRUE(back.LoadFile(QFile::encodeName(file).constData()));
    EXPECT_EQ(zvtest::Bytes(back, back.resultPixels), shown);
  }
  EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.bmp", "p.bmp"}));
}

// In a folder everybody may write, with its sticky bit (as /tmp), a link
// that another user planted under the chosen name is not followed: root's
// save says it failed and the file the link leads to stays as it was.
TEST_F(EditorFiles, SaveAsThroughAnotherUsersLinkInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's";
  UsePicture(5, 4);
  const QString shared = dir.filePath("shared");
  const QString victim = dir.filePath("victim.conf");
  ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  ASSERT_TRUE(zvtest::WriteFile(victim, "root's own"));
  const QString link = shared + QStringLiteral("/a.bmp");
  ASSERT_TRUE(QFile::link(victim, link));
  ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 1000, 1000), 0);
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());

  ASSERT_TRUE(Open(kSaveAs, link));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("ファイルを保存できませんでした。\n”") + link + QStringLiteral("”"));
  EXPECT_EQ(zvtest::ReadFile(victim), "root's own");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_NE(doc->m_picturePath, link);
  EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"a.bmp"});
}

TEST_F(EditorFiles, CommandsFollowComposeMode) {
  UsePicture(3, 2);
  EXPECT_TRUE(zv::CommandRouter::Query(kSaveAs).enabled);
  for (int id : {kOpenMask, kOpenOverlay, kOpenMaskCombined, kSaveMask})
    EXPECT_FALSE(zv::CommandRouter::Query(id).enabled) << id;
  doc->m_composeMode = 1;
  EXPECT_FALSE(zv::CommandRouter::Query(kSaveAs).enabled);
  for (int id : {kOpenMask, kOpenOverlay, kOpenMaskCombined, kSaveMask})
    EXPECT_TRUE(zv::CommandRouter::Query(id).enabled) << id;
  EXPECT_TRUE(zv::CommandRouter::Query(kOpenPicture).enabled);  // refused with a message, see compose_replace_test
  doc->m_composeMode = 0;
}

// 32901: a mask file combined with the mask as the small dialog says, and
// the mask saved by 32781 reads back the same.
TEST_F(EditorFiles, CombinedMaskOpenAndMaskSave) {
  UsePicture(4, 2);
  P().CopyResultToSource();
  P().CopyResultToOverlay();
  const QString black = Write("black.bmp", Bmp(4, 2, 24, [](int, int) { return 0u; }));
  const QString bad = Write("bad.bmp", QByteArray("BM nonsense"));
  doc->m_composeMode = 1;
  const auto openCombined = [&](const QString& path, int combine) {
    ui.dialogHandlers.push_back([path](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(path);
      return 1;
    });
    ui.dialogHandlers.push_back([combine](QDialog& d) {
      auto& dlg = dynamic_cast<CMaskOpenDlg&>(d);
      EXPECT_EQ(dlg.GetRadioIndex(1059), 0);  // 新規に開く first
      dlg.SetRadioIndex(1059, combine);
      dlg.accept();
      return int(zv::IDOK);
    });
    return zv::CommandRouter::Dispatch(kOpenMaskCombined);
  };

  P().FillMask(100);
  const QByteArray grey = Buffer(P().maskPixels);
  ASSERT_TRUE(openCombined(black, 1));  // brighter: stays
  EXPECT_EQ(Buffer(P().maskPixels), grey);
  ASSERT_TRUE(openCombined(black, 2));  // darker: black
  EXPECT_EQ(P().maskPixels[3], 0);
  // The composed result follows the new mask: the source shows.
  EXPECT_EQ(Buffer(P().resultPixels), Buffer(P().sourcePixels));
  P().FillMask(100);
  ASSERT_TRUE(openCombined(black, 0));
  EXPECT_EQ(P().maskPixels[0], 0);

  P().FillMask(100);
  ui.messages.clear();
  ASSERT_TRUE(openCombined(bad, 2));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("非対応のファイル形式です。\nファイルを読み込むことができません。"));
  EXPECT_EQ(ui.messages[1], QStringLiteral("ファイルを開くことができませんでした。"));
  EXPECT_EQ(Buffer(P().maskPixels), grey);

  // Saving the mask: a BMP that reads back as this mask.
  P().MaskRampColumns(0, 3, 0, 255);
  const QByteArray ramp = Buffer(P().maskPixels);
  ASSERT_TRUE(Open(kSaveMask, dir.filePath("mask.bmp")));
  P().FillMask(1);
  ASSERT_TRUE(Open(kOpenMask, dir.filePath("mask.bmp")));
  EXPECT_EQ(Buffer(P().maskPixels), ramp);
  doc->m_composeMode = 0;
}

// Each file dialog offers what its command handles: 別名で保存 every format
// the save writes (a bare name takes the chosen type's extension and the
// file reads back), the mask and overlay commands the BMP files their reader
// takes.
TEST_F(EditorFiles, EachFileDialogOffersWhatItsCommandHandles) {
  UsePicture(5, 3);
  ASSERT_TRUE(Open(kSaveAs, QString()));  // cancelled: only the types are looked at
  const QStringList types = ui.fileRequests.back().filter.split(QStringLiteral(";;"));
  QStringList suffixes;
  for (const QString& type : types) suffixes << zv::FilterSuffix(type);
  EXPECT_EQ(suffixes, (QStringList{"bmp", "jpg", "png", "tif"}));
  EXPECT_EQ(types.back(), QStringLiteral("TIFFファイル(*.tif) (*.tif)"));
  for (const QString& type : types) {
    const QString suffix = zv::FilterSuffix(type);
    SCOPED_TRACE(suffix.toStdString());
    ui.filterAnswers = {type};
    if (suffix != QLatin1String("bmp")) ui.dialogHandlers.push_back([](QDialog&) { return 1; });  // its options
    ASSERT_TRUE(Open(kSaveAs, dir.filePath(QStringLiteral("bare-") + suffix)));
    EXPECT_TRUE(ui.messages.empty());
    CZvImage back;
    ASSERT_TRUE(back.LoadFile(QFile::encodeName(dir.filePath(QStringLiteral("bare-%1.%1").arg(suffix))).constData()));
    EXPECT_EQ(back.width, 5);
  }

  // The patterns a filter offers, without their extensions' case.
  const auto patterns = [](const QStringList& filters) {
    QStringList found;
    for (const QString& filter : filters)
      for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).globalMatch(filter))
        found << m.captured(1).toLower();
    found.removeDuplicates();
    return found;
  };
  doc->m_composeMode = 1;
  P().CopyResultToSource();
  for (int id : {kOpenMask, kOpenOverlay}) {
    ASSERT_TRUE(Open(id, QString()));
    EXPECT_EQ(patterns({ui.fileRequests.back().filter}), QStringList{"bmp"}) << id;
  }
  QStringList combined;
  ui.dialogHandlers.push_back([&](QDialog& d) {
    combined = static_cast<QFileDialog&>(d).nameFilters();
    return 0;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenMaskCombined));
  EXPECT_EQ(patterns(combined), QStringList{"bmp"});
  EXPECT_TRUE(ui.messages.empty());
  doc->m_composeMode = 0;
}

}  // namespace
