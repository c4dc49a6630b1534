// The document: snapshot and history names, the command table, new
// documents, and what the destructor cleans up.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "support/test_helpers.h"

namespace {

// Counts its own destructions through a reference to the test's counter, so deletions done by the
// document stay visible after the document is gone.
struct CountedImage : CZvImage {
  explicit CountedImage(int& deaths) : deaths_(deaths) {}
  ~CountedImage() override { ++deaths_; }
  int& deaths_;
};

struct Routed : ::testing::Test {
  // Routes commands to the document alone.
  Routed() { zv::CommandRouter::SetChain([this] { return std::vector<zv::CommandTarget*>{&doc}; }); }
  ~Routed() override { zv::CommandRouter::SetChain({}); }
  CPixmondeDoc doc;
};

TEST(DocPaths, SnapshotsAndHistoryStatesHaveSeparateNames) {
  CPixmondeDoc doc;
  ASSERT_FALSE(doc.m_workFolder.isEmpty());
  ASSERT_TRUE(QFileInfo(doc.m_workFolder).isDir());
  EXPECT_EQ(doc.m_tempFolder, doc.m_workFolder);
  const QString base = doc.m_workFolder + "/";
  struct Case {
    int n;
    const char* snapshot;
    const char* history;
  };
  // The cases with -1 and 12 show that the index is written as plain signed decimal, without
  // padding.
  for (const Case& c : {Case{0, "ktz_temp_0.tmp", "ktz_hist_0.tmp"}, Case{1, "ktz_temp_1.tmp", "ktz_hist_1.tmp"},
                        Case{-1, "ktz_temp_-1.tmp", "ktz_hist_-1.tmp"}, Case{12, "ktz_temp_12.tmp", "ktz_hist_12.tmp"}}) {
    EXPECT_EQ(doc.GetSnapshotPath(c.n), base + c.snapshot) << c.n;
    EXPECT_EQ(doc.GetHistoryPath(c.n), base + c.history) << c.n;
  }
}

TEST(DocLifeCycle, DestructorDeletesPicturesTemporariesAndFolder) {
  int deaths = 0;
  QString folder;
  {
    CPixmondeDoc doc;
    // The constructor registers the document as g_pDoc, and the destructor must clear it again.
    EXPECT_EQ(g_pDoc, &doc);
    folder = doc.m_workFolder;
    doc.m_pImage = new CountedImage(deaths);
    doc.m_pBackground = new CountedImage(deaths);
    doc.m_pTileImage = new CountedImage(deaths);
    ASSERT_TRUE(zvtest::WriteFile(doc.GetSnapshotPath(0), "x"));
    ASSERT_TRUE(zvtest::WriteFile(doc.GetHistoryPath(3), "x"));
    // A file whose name matches no snapshot or history pattern; the folder must still disappear
    // along with it.
    ASSERT_TRUE(zvtest::WriteFile(folder + "/ktz_a.jtmp", "x"));
  }
  EXPECT_EQ(deaths, 3);
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_EQ(g_pDoc, nullptr);

  CPixmondeDoc empty;  // no pictures: nothing to delete, nothing crashes
}

TEST_F(Routed, OptionCommandsSetAndCheckTheirValue) {
  struct Case {
    int id;
    int value;
  };
  // The three commands act as one choice. Each sets m_option3 to its own value, and only the
  // command last run reports checked.
  const Case cases[] = {{33113, 2}, {33114, 3}, {33115, 1}};
  for (const Case& c : cases) {
    EXPECT_TRUE(zv::CommandRouter::Dispatch(c.id));
    EXPECT_EQ(doc.m_option3, c.value);
    for (const Case& other : cases) EXPECT_EQ(zv::CommandRouter::Query(other.id).checked, other.id == c.id);
  }
}

TEST_F(Routed, EmptyHandlersStayEnabledAndChangeNothing) {
  for (int id : {32776, 32778, 32841, 32878, 32895, 32980}) {
    EXPECT_TRUE(zv::CommandRouter::Query(id).enabled) << id;
    EXPECT_TRUE(zv::CommandRouter::Dispatch(id)) << id;
  }
  EXPECT_FALSE(zv::CommandRouter::Query(57643).enabled);  // Ctrl+Z of the main window has no handler
}

TEST(DocLifeCycle, NewDocumentKeepsPicturesTilesAndSettings) {
  CPixmondeDoc doc;
  auto* background = new CZvImage;
  doc.m_pBackground = background;
  doc.m_tilePaths = {"a.jpg", "b.jpg"};
  doc.m_shapeGrid = 7;
  // Cleared so that the check below proves OnNewDocument registers the document again.
  g_pDoc = nullptr;
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(g_pDoc, &doc);
  // The background, the tile list and the grid setting all survive a new document unchanged.
  EXPECT_EQ(doc.m_pBackground, background);
  EXPECT_EQ(doc.m_tilePaths.size(), 2u);
  EXPECT_EQ(doc.m_shapeGrid, 7);
}

}  // namespace
