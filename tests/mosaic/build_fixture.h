// The document-and-frame fixture for the build tests: solid JPEG tiles in
// the private folder, a solid background, settings set the way the settings
// command leaves them, and the pump hook cleared after every test.
#pragma once

#include <QFile>

#include <memory>

#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "doc_frame_fixture.h"
#include "platform/message_pump.h"
#include "support/test_helpers.h"

namespace zvtest {

class BuildTest : public DocFrameTest {
 protected:
  void TearDown() override {
    zv::SetPumpHook({});
    DocFrameTest::TearDown();
  }

  // A solid w × h JPEG tile (pure black, white and grey 128 survive the
  // JPEG round trip exactly) appended to the tile list.
  int AddSolidTile(int grey, int w = 16, int h = 16) { return AddTile(MakeSolid(w, h, grey, grey, grey)); }
  int AddTile(const std::unique_ptr<CZvImage>& picture) {
    const QString path = dir.filePath(QStringLiteral("tile_%1.jpg").arg(tileFiles++));
    EXPECT_TRUE(picture->SaveJpeg(QFile::encodeName(path).constData()));
    doc->AppendTileEntry(path);
    const int t = int(doc->m_tilePaths.size()) - 1;
    frame->AddTileListEntry(t);
    return t;
  }

  void SetBackground(std::unique_ptr<CZvImage> picture) {
    delete doc->m_pBackground;
    doc->m_pBackground = picture.release();
    doc->m_showingBackground = 1;
  }

  // The mosaic of columns × rows cells of tw × th, d × d blocks; colour
  // corrections off unless a test turns them on.
  void Configure(int columns, int rows, int tw, int th, int d) {
    doc->m_tileWidth = tw;
    doc->m_tileHeight = th;
    doc->m_columns = columns;
    doc->m_rows = rows;
    doc->m_mosaicWidth = tw * columns;
    doc->m_mosaicHeight = th * rows;
    doc->m_shapeGrid = d;
    doc->m_correctBackground = 0;
    doc->m_correctTiles = 0;
    doc->m_settingsDone = 1;
  }

  QByteArray Mosaic() const { return Bytes(*doc->m_pBackground, doc->m_pBackground->resultPixels); }

  bool TempsGone() const {
    for (const QString& path : doc->m_tileTempPaths)
      if (QFile::exists(path)) return false;
    return true;
  }

  int tileFiles = 0;
};

}  // namespace zvtest
