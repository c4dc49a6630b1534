// The whole photo-mosaic build, headless: 1000 JPEG tiles of 640 × 480
// (written once to a temporary folder), a 1600 × 1200 background, default
// settings (53 × 53 cells of 36 × 27, d = 3, mode 0 RGB). Arguments: build
// (0 high quality, 1 fast) and reader threads (-1 one per core, 0 none).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

constexpr int kTiles = 1000;

void EnsureApplication() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zv_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

// Smooth colour fields with a little texture, one palette per tile.
std::unique_ptr<CZvImage> TilePicture(int i, int w, int h) {
  auto image = std::make_unique<CZvImage>();
  image->width = w;
  image->height = h;
  image->bytesPerPixel = 3;
  image->resultPixels = image->AllocBuffer();
  const int stride = image->Stride();
  const int base[3] = {(i * 37) % 256, (i * 91) % 256, (i * 53) % 256};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        image->resultPixels[y * stride + x * 3 + c] = BYTE((base[c] + x * (c + 1) / 8 + y * (3 - c) / 6 + ((x ^ y) & 7)) & 0xFF);
  return image;
}

struct Fixture {
  QTemporaryDir dir;
  QTemporaryDir config;
  std::vector<QString> tiles;
  Fixture() {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    for (int i = 0; i < kTiles; ++i) {
      const QString path = dir.filePath(QStringLiteral("tile_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
      TilePicture(i, 640, 480)->SaveJpeg(QFile::encodeName(path).constData());
      tiles.push_back(path);
    }
    // The files reach the disk now, not during the timed builds.
    ::sync();
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_Build(benchmark::State& state) {
  EnsureApplication();
  Fixture& data = Data();
  const bool fast = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    CPixmondeDoc doc;
    zv::UiScript ui;
    for (const QString& path : data.tiles) doc.AppendTileEntry(path);
    doc.m_pBackground = TilePicture(7, 1600, 1200).release();
    doc.m_tileWidth = 36;
    doc.m_tileHeight = 27;
    doc.m_columns = 53;
    doc.m_rows = 53;
    doc.m_mosaicWidth = 36 * 53;
    doc.m_mosaicHeight = 27 * 53;
    doc.m_settingsDone = 1;
    doc.m_buildThreads = int(state.range(1));
    state.ResumeTiming();
    if (fast)
      doc.OnCreateFast();
    else
      doc.OnCreateHighQuality();
    state.PauseTiming();
    if (doc.m_showingBackground != 0) state.SkipWithError("the build did not finish");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Build)
    ->ArgNames({"fast", "threads"})
    ->Args({0, -1})
    ->Args({0, 0})
    ->Args({1, -1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
