// The whole photo-mosaic build, headless: 1000 JPEG tiles of 640 × 480
// (written once to a temporary folder), a 1600 × 1200 background, default
// settings (53 × 53 cells of 36 × 27, d = 3, mode 0 RGB). Arguments: build
// (0 high quality, 1 fast), reader threads (-1 one per core, 0 none) and tile
// data (0 photo-like pictures saved at quality 92; 1 a full-strength pixel
// texture saved at quality 100, far harder to decode than any photograph).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

#include "app/pixmonde_doc.h"
#include "image/ik5.h"
#include "image/ik5_internal.h"
#include "bench/bench_support.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

constexpr int kTiles = 1000;

std::unique_ptr<CZvImage> NewPicture(int w, int h) {
  auto image = std::make_unique<CZvImage>();
  image->width = w;
  image->height = h;
  image->bytesPerPixel = 3;
  image->resultPixels = image->AllocBuffer();
  return image;
}

// Colour fields with a full-strength 3-bit texture on every pixel.
std::unique_ptr<CZvImage> TexturePicture(int i, int w, int h) {
  auto image = NewPicture(w, h);
  const int stride = image->Stride();
  const int base[3] = {(i * 37) % 256, (i * 91) % 256, (i * 53) % 256};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        image->resultPixels[y * stride + x * 3 + c] = BYTE((base[c] + x * (c + 1) / 8 + y * (3 - c) / 6 + ((x ^ y) & 7)) & 0xFF);
  return image;
}

std::uint32_t Hash(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

// A photograph-like picture: a shaded sky over a textured ground with a
// wavy horizon, one shaded round object with a hard edge, and a little
// sensor noise; the colours differ from tile to tile.
std::unique_ptr<CZvImage> PhotoPicture(int i, int w, int h) {
  auto image = NewPicture(w, h);
  const int stride = image->Stride();
  const std::uint32_t seed = Hash(std::uint32_t(i) * 2654435761U + 1U);
  auto channel = [&](int k, int lo, int span) { return lo + int(Hash(seed + std::uint32_t(k)) % std::uint32_t(span)); };
  const int sky[3] = {channel(1, 90, 160), channel(2, 60, 180), channel(3, 20, 200)};
  const int ground[3] = {channel(4, 10, 200), channel(5, 10, 200), channel(6, 10, 200)};
  const int object[3] = {channel(7, 0, 256), channel(8, 0, 256), channel(9, 0, 256)};
  const double cx = w * (0.2 + 0.6 * (Hash(seed + 10) % 100) / 100.0);
  const double cy = h * (0.2 + 0.5 * (Hash(seed + 11) % 100) / 100.0);
  const double radius = h * (0.1 + 0.2 * (Hash(seed + 12) % 100) / 100.0);
  const double phase = (Hash(seed + 13) % 628) / 100.0;
  std::vector<int> horizon(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) horizon[std::size_t(x)] = int(h * 0.55 + h * 0.08 * std::sin(x * 0.012 + phase));
  for (int y = 0; y < h; ++y) {
    BYTE* row = image->resultPixels + std::size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t noise = Hash(std::uint32_t(y * w + x) ^ seed);
      const int grain = int(noise & 3) - 1;
      int value[3];
      const double dx = x - cx, dy = y - cy;
      const double r2 = (dx * dx + dy * dy) / (radius * radius);
      if (r2 < 1.0) {
        const double light = 1.15 - 0.5 * r2 - 0.3 * (dx + dy) / radius;
        for (int c = 0; c < 3; ++c) value[c] = int(object[c] * light) + grain;
      } else if (y < horizon[std::size_t(x)]) {
        for (int c = 0; c < 3; ++c) value[c] = sky[c] - y * 60 / h + grain;
      } else {
        const int texture = int((noise >> 8) % 25) - 12;
        for (int c = 0; c < 3; ++c) value[c] = ground[c] + (y - horizon[std::size_t(x)]) * 50 / h + texture;
      }
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = BYTE(std::clamp(value[c], 0, 255));
    }
  }
  return image;
}

// Saves picture as JPEG at quality.
void SaveJpeg(const CZvImage& picture, const QString& path, int quality) {
  IK5HANDLE handle = IK5CreateImage(picture.width, picture.height, 24, 255, 255, 255, 0, "", "", "");
  ik5::Packed packed;
  if (ik5::Open(handle, packed)) {
    std::memcpy(packed.rows, picture.resultPixels, picture.BufferSize());
    IK5JpegFileSave(QFile::encodeName(path).constData(), handle, 0, quality, 0, "", 0, "", "", "");
  }
  IK5FreeMemory(handle);
}

struct Fixture {
  QTemporaryDir dir;
  QTemporaryDir config;
  std::vector<QString> tiles;
  explicit Fixture(bool texture) {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    for (int i = 0; i < kTiles; ++i) {
      const QString path = dir.filePath(QStringLiteral("tile_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
      if (texture)
        SaveJpeg(*TexturePicture(i, 640, 480), path, 100);
      else
        SaveJpeg(*PhotoPicture(i, 640, 480), path, 92);
      tiles.push_back(path);
    }
    // The files reach the disk now, not during the timed builds.
    ::sync();
  }
};

Fixture& Data(bool texture) {
  if (texture) {
    static Fixture textures(true);
    return textures;
  }
  static Fixture photos(false);
  return photos;
}

void BM_Build(benchmark::State& state) {
  zvbench::EnsureApplication();
  Fixture& data = Data(state.range(2) != 0);
  const bool fast = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    CPixmondeDoc doc;
    zv::UiScript ui;
    for (const QString& path : data.tiles) doc.AppendTileEntry(path);
    doc.m_pBackground = PhotoPicture(7, 1600, 1200).release();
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
    ->ArgNames({"fast", "threads", "texture"})
    ->ArgsProduct({{0, 1}, {-1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
