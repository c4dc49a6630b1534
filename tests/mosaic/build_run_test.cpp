// The high-quality and fast builds end to end on solid pictures: placement,
// use counts, limits, transparency, the dot picture, determinism, refusals
// and tiles that cannot be read.
#include <QFile>

#include <algorithm>

#include "build_fixture.h"
#include "image/jpeg_builder.h"
#include "platform/profile.h"
#include "platform/progress.h"

namespace zvtest {
namespace {

// Pairs a trace name with a pointer to one of the document's two build commands, so one loop body
// can run the same checks through (doc.get()->*build.run)().
struct Build {
  const char* name;
  void (CPixmondeDoc::*run)();
};
const Build kBuilds[] = {{"high quality", &CPixmondeDoc::OnCreateHighQuality}, {"fast", &CPixmondeDoc::OnCreateFast}};

// Only the 20 × 30 black tile stays enabled: index 0 (off) and index 2 are disabled, so all 4 × 3
// = 12 cells get tile 1 and the use counts come out {0, 12, 0}.
TEST_F(BuildTest, OneEnabledTileFillsEveryCellInBothBuilds) {
  const int off = AddSolidTile(255);
  const int black = AddSolidTile(0, 20, 30);
  AddSolidTile(128);
  doc->m_tileEnabled[std::size_t(off)] = 0;
  doc->m_tileEnabled[2] = 0;
  Configure(4, 3, 10, 8, 3);
  for (const Build& build : kBuilds) {
    SCOPED_TRACE(build.name);
    // A fresh white background for each build, so the second build never starts from the first
    // one's mosaic.
    SetBackground(MakeSolid(50, 30, 255, 255, 255));
    (doc.get()->*build.run)();
    ASSERT_EQ(doc->m_showingBackground, 0);
    EXPECT_EQ(doc->m_cellTiles, std::vector<int>(12, black));
    EXPECT_EQ(doc->m_tileUseCounts, (std::vector<int>{0, 12, 0}));
    // 4 columns of 10 and 3 rows of 8 give 40 × 24; pure black survives the JPEG round trip
    // exactly, so the mosaic can be compared byte for byte.
    const auto expected = MakeSolid(40, 24, 0, 0, 0);
    EXPECT_EQ(Mosaic(), Bytes(*expected, expected->resultPixels));
    EXPECT_TRUE(TempsGone());
    EXPECT_EQ(ui.messages.back(), QStringLiteral("完了"));
    EXPECT_EQ(doc->m_busy, 0);
    // The saved range entries read 0 and 2 with three rows; the -1 default would show that nothing
    // was written.
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("range"), QStringLiteral("m_top"), -1), 0);
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("range"), QStringLiteral("m_bottom"), -1), 2);
    // Back to the background, so the next build in the loop starts from the same state.
    doc->OnBack();
  }
}

// Ten tiles alternating black and white over 5 × 5 = 25 cells; limited mode (m_selectionMode 1)
// must spread them so that no tile is used more than 3 times, and 25 cells over 10 tiles still fit
// under that limit.
TEST_F(BuildTest, LimitedModeSpreadsTilesUpToTheLimit) {
  for (int i = 0; i < 10; ++i) AddSolidTile(i % 2 ? 255 : 0);
  Configure(5, 5, 9, 9, 3);
  doc->m_selectionMode = 1;
  doc->m_candidateCount = 7;
  doc->m_shapeGrid = 5;
  SetBackground(MakeSolid(45, 45, 128, 128, 128));
  doc->OnCreateHighQuality();
  ASSERT_EQ(doc->m_cellTiles.size(), 25u);
  EXPECT_LE(*std::max_element(doc->m_tileUseCounts.begin(), doc->m_tileUseCounts.end()), 3);
  // The forced settings are the user's again.
  EXPECT_EQ(doc->m_candidateCount, 7);
  EXPECT_EQ(doc->m_shapeGrid, 5);
  EXPECT_EQ(doc->m_lastColumns, 5);
}

// Three runs: blending off, blending at 0% and blending at 100%. The first two must match, and the
// 100% run must equal the background alone.
TEST_F(BuildTest, TransparencyEndsAtTheOpaqueMosaicAndAtTheBackground) {
  AddSolidTile(0);
  AddSolidTile(255);
  Configure(3, 2, 8, 8, 1);
  // The left half is black, and the right half is grey 128 on top and white below, so the mosaic
  // and the background differ visibly.
  auto background = [] { return MakeImage(24, 16, [](int x, int y, int) { return x < 12 ? 0 : (y < 8 ? 128 : 255); }); };
  struct Case {
    int blend, percent;
  };
  QByteArray results[3];
  const Case cases[] = {{0, 50}, {1, 0}, {1, 100}};
  for (int i = 0; i < 3; ++i) {
    SetBackground(background());
    doc->m_blendBackground = cases[i].blend;
    doc->m_blendPercent = cases[i].percent;
    doc->OnCreateHighQuality();
    results[i] = Mosaic();
    doc->OnBack();
  }
  EXPECT_EQ(results[1], results[0]);
  auto resized = background();
  // Scaling to its own 24 × 16 size gives the bytes a 100% blend leaves, since only the background
  // shows.
  resized->ScaleBilinear(24, 16);
  EXPECT_EQ(results[2], Bytes(*resized, resized->resultPixels));
  EXPECT_NE(results[0], results[2]);
}

// Dot mode (m_selectionMode 2) with error diffusion at full strength on one row of grey 128. The
// error carried to the right from each cell turns the expected choices into white, black, white.
TEST_F(BuildTest, DotPictureDiffusesTheErrorAlongTheRow) {
  const int black = AddSolidTile(0);
  const int white = AddSolidTile(255);
  Configure(3, 1, 8, 8, 3);
  doc->m_selectionMode = 2;
  doc->m_diffRight = 7;
  doc->m_diffBelowRight = 1;
  doc->m_diffBelow = 5;
  doc->m_diffBelowLeft = 3;
  doc->m_diffusionStrength = 100;
  SetBackground(MakeSolid(24, 8, 128, 128, 128));
  doc->OnCreateHighQuality();
  EXPECT_EQ(doc->m_cellTiles, (std::vector<int>{white, black, white}));
  // The grid size is left as it was, and the error row buffer is released once the build ends.
  EXPECT_EQ(doc->m_shapeGrid, 3);
  EXPECT_EQ(doc->m_errRowA_R, nullptr);
}

// Tiles with detail, so that order, choices and tints all take part.
std::unique_ptr<CZvImage> PatternTile(int i) {
  return MakeImage(30 + i, 24, [i](int x, int y, int c) { return (x * (i + 3) + y * (7 - c) + i * 40) & 0xFF; });
}
std::unique_ptr<CZvImage> PatternBackground() {
  return MakeImage(70, 50, [](int x, int y, int c) { return (x * x + y * 5 + c * 60) & 0xFF; });
}

// Runs 0 and 1 have no reader threads and check that the build repeats itself; run 2 uses 4 reader
// threads and must match them.
TEST_F(BuildTest, SameInputGivesSameMosaicWithOrWithoutReaderThreads) {
  for (int i = 0; i < 9; ++i) AddTile(PatternTile(i));
  Configure(6, 5, 10, 9, 3);
  doc->m_correctBackground = 1;
  doc->m_correctTiles = 1;
  for (const Build& build : kBuilds) {
    SCOPED_TRACE(build.name);
    QByteArray mosaics[3];
    std::vector<int> tiles[3];
    std::vector<double> hues[3];
    int progressAfterTiles[3] = {-1, -1, -1};
    const int threads[3] = {0, 0, 4};
    for (int run = 0; run < 3; ++run) {
      doc->m_buildThreads = threads[run];
      SetBackground(PatternBackground());
      ScopedProgress bar;
      bar.model.SetProgressRange(0, 30000);
      // The bar where the tile pass left it: workers' steps are taken at each tile.
      zv::SetPumpHook([this, &progress = progressAfterTiles[run]] {
        // Records the progress bar at the first pump after m_cellCols is filled, that is, where
        // the tile pass left it.
        if (progress < 0 && !doc->m_cellCols.empty()) progress = zv::Progress().GetProgressPos();
      });
      (doc.get()->*build.run)();
      zv::SetPumpHook({});
      ASSERT_EQ(doc->m_showingBackground, 0);
      mosaics[run] = Mosaic();
      tiles[run] = doc->m_cellTiles;
      hues[run] = doc->m_tileHue;
    }
    for (int run = 1; run < 3; ++run) {
      EXPECT_EQ(mosaics[run], mosaics[0]);
      EXPECT_EQ(tiles[run], tiles[0]);
      EXPECT_EQ(hues[run], hues[0]);
      EXPECT_EQ(progressAfterTiles[run], progressAfterTiles[0]);
    }
  }
}

// With no background, the build refuses with a message naming 背景画像.
TEST_F(BuildTest, RefusesWithoutBackgroundOrEnabledTile) {
  Configure(2, 2, 8, 8, 3);
  doc->OnCreateHighQuality();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("背景画像")));

  SetBackground(MakeSolid(16, 16, 0, 0, 0));
  // The fast build with an empty tile list and the high-quality build with its only tile disabled
  // must give the same コマ画像 message.
  doc->OnCreateFast();  // empty list
  const int t = AddSolidTile(0);
  doc->m_tileEnabled[std::size_t(t)] = 0;
  doc->OnCreateHighQuality();  // every tile disabled
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[1], ui.messages[2]);
  EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("コマ画像")));
  // A refused build takes no snapshot and leaves the document free.
  EXPECT_EQ(doc->m_hasSnapshot0, 0);
  EXPECT_EQ(doc->m_busy, 0);
}

// The unreadable file takes index 0, so the white tile becomes index 1.
TEST_F(BuildTest, UnreadableTilePictureIsDisabledAndTheBuildGoesOn) {
  const int bad = int(doc->m_tilePaths.size());
  ASSERT_TRUE(WriteFile(dir.filePath("broken.jpg"), "not a picture"));
  doc->AppendTileEntry(dir.filePath("broken.jpg"));
  frame->AddTileListEntry(bad);
  const int white = AddSolidTile(255);
  Configure(2, 2, 8, 8, 3);
  SetBackground(MakeSolid(16, 16, 0, 0, 0));
  doc->OnCreateHighQuality();
  EXPECT_EQ(doc->m_tileEnabled, (std::vector<int>{0, 1}));
  // Two tiles of 3 × 3 blocks (d = 3) give 2 × 9 = 18 entries; the broken tile's 9 stay in place.
  EXPECT_EQ(doc->m_tileMeanR.size(), 18u);  // the broken tile keeps its places
  EXPECT_EQ(doc->m_cellTiles, std::vector<int>(4, white));
}

// Some cameras and programs leave out a JPEG's end marker: such tiles are
// read as the whole files are, in both builds. A tile cut short is dropped
// as before.
TEST_F(BuildTest, TilesWithoutTheirEndMarkerServeAsTheWholeFilesDo) {
  // Files 0 and 1 are a baseline and a progressive picture; file 2 is the progressive one cut
  // short and is written once, at 776.
  const QByteArray files[] = {jpegtest::Encoded(61, 45, jpegtest::Coding::kBaseline),
                              jpegtest::Encoded(45, 61, jpegtest::Coding::kProgressive),
                              jpegtest::CutShort(jpegtest::Encoded(45, 61, jpegtest::Coding::kProgressive))};
  for (int t = 0; t < 3; ++t) {
    doc->AppendTileEntry(dir.filePath(QStringLiteral("tile_%1.jpg").arg(t)));
    frame->AddTileListEntry(t);
  }
  ASSERT_TRUE(WriteFile(doc->m_tilePaths[2], files[2]));
  Configure(4, 3, 10, 8, 2);
  for (const Build& build : kBuilds) {
    SCOPED_TRACE(build.name);
    QByteArray mosaic[2];
    std::vector<double> means[2];
    // Pass 0 writes the whole files and pass 1 writes them without the end marker; the bool
    // indexes mosaic and means.
    for (bool withoutEnd : {false, true}) {
      for (int t = 0; t < 2; ++t) {
        const QByteArray bytes = withoutEnd ? jpegtest::WithoutEndMarker(files[t]) : files[t];
        ASSERT_TRUE(WriteFile(doc->m_tilePaths[std::size_t(t)], bytes));
      }
      doc->m_tileEnabled = {1, 1, 1};
      SetBackground(MakeImage(40, 24, [](int x, int y, int c) { return (x * 6 + y * 9 + c * 80) & 0xFF; }));
      (doc.get()->*build.run)();
      ASSERT_EQ(doc->m_showingBackground, 0);
      // Only the cut-short tile is disabled, in both passes.
      EXPECT_EQ(doc->m_tileEnabled, (std::vector<int>{1, 1, 0}));
      mosaic[withoutEnd] = Mosaic();
      means[withoutEnd] = doc->m_tileMeanR;
      // The blue means are appended after the red ones, so one comparison covers both channels.
      means[withoutEnd].insert(means[withoutEnd].end(), doc->m_tileMeanB.begin(), doc->m_tileMeanB.end());
    }
    EXPECT_EQ(mosaic[1], mosaic[0]);
    EXPECT_EQ(means[1], means[0]);
  }
}

TEST_F(BuildTest, TemporaryThatCannotBeReadDisablesItsTileAtPlacement) {
  const int lost = AddSolidTile(0);
  const int white = AddSolidTile(255);
  // The temporary of the black tile can never be written.
  doc->m_tileTempPaths[std::size_t(lost)] = dir.filePath("missing/folder/t.tmp");
  Configure(2, 1, 8, 8, 3);
  SetBackground(MakeSolid(16, 8, 0, 0, 0));
  doc->OnCreateHighQuality();
  // The black tile is disabled when it is placed, so both cells of the black background get white.
  EXPECT_EQ(doc->m_tileEnabled, (std::vector<int>{0, 1}));
  EXPECT_EQ(doc->m_cellTiles, std::vector<int>(2, white));

  // With no readable temporary left the build stops and the background returns.
  doc->OnBack();
  const QByteArray before = Mosaic();
  // Only the tile with the unwritable temporary is enabled, so no tile can be placed.
  doc->m_tileEnabled = {1, 0};
  ui.messages.clear();
  doc->OnCreateHighQuality();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("中止")));
  EXPECT_EQ(doc->m_showingBackground, 1);
  EXPECT_EQ(Mosaic(), before);
  EXPECT_EQ(doc->m_busy, 0);
}

TEST_F(BuildTest, CreateCommandsFollowTheDocumentState) {
  Configure(2, 2, 8, 8, 3);
  SetBackground(MakeSolid(16, 16, 0, 0, 0));
  AddSolidTile(0);
  // Both of 33097 and 33128 are enabled before the build. Dispatching 33097 leaves the mosaic
  // shown, after which those two and 33102 are disabled while 33101 and 33103 stay enabled.
  for (int id : {33097, 33128}) EXPECT_TRUE(zv::CommandRouter::Query(id).enabled) << id;
  EXPECT_TRUE(zv::CommandRouter::Dispatch(33097));
  EXPECT_EQ(doc->m_showingBackground, 0);
  for (int id : {33097, 33128, 33102}) EXPECT_FALSE(zv::CommandRouter::Query(id).enabled) << id;
  EXPECT_TRUE(zv::CommandRouter::Query(33101).enabled);
  EXPECT_TRUE(zv::CommandRouter::Query(33103).enabled);
}

}  // namespace
}  // namespace zvtest
