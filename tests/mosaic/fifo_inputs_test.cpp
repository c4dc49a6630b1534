// A FIFO named as a picture, mask, snapshot or settings file is refused at
// once instead of holding the program until some writer comes.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "image/zv_image.h"
#include "mosaic/mosaic_settings_file.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

TEST(FifoInputs, EveryReaderRefusesAFifoWithoutWaiting) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.jpg");
  ASSERT_TRUE(zvtest::MakeFifo(fifo));
  const QByteArray path = fifo.toUtf8();
  const char* p = path.constData();
  zvtest::ScopedProgress progress;
  zv::UiScript ui;  // the readers' messages are only recorded

  struct Reader {
    const char* name;
    std::function<bool()> read;  // true when the reader took the file
  };
  auto picture = [] {
    auto image = zvtest::MakeSolid(2, 2, 1, 2, 3);
    image->CopyResultToSource();
    image->maskPixels = image->AllocBuffer();
    image->overPixels = image->AllocBuffer();
    return image;
  };
  const Reader readers[] = {
      {"LoadFile", [&] { return picture()->LoadFile(p); }},
      {"LoadFileScaled", [&] { return picture()->LoadFileScaled(p, 2, 2) != 0; }},
      {"LoadBmp", [&] { return picture()->LoadBmp(p); }},
      {"LoadOverlayBmp", [&] { return picture()->LoadOverlayBmp(p); }},
      {"LoadMaskBmp", [&] { return picture()->LoadMaskBmp(p); }},
      {"OpenMask", [&] { return picture()->OpenMask(p, true); }},
      {"LoadSnapshot", [&] { return picture()->LoadSnapshot(p); }},
      {"ReadSnapshotWidth", [&] { return CZvImage::ReadSnapshotWidth(p) >= 0; }},
      {"LoadSourceRows", [&] { return picture()->LoadSourceRows(p); }},
      {"ReadKzsFile",
       [&] {
         zv::KzsSettings settings;
         return zv::ReadKzsFile(fifo, &settings) == zv::KzsRead::Ok;
       }},
  };
  for (const Reader& reader : readers) {
    bool took = true;
    EXPECT_TRUE(zvtest::ReturnsWithoutWriter(fifo, [&] { took = reader.read(); })) << reader.name << " waited";
    EXPECT_FALSE(took) << reader.name;
  }
}

}  // namespace
