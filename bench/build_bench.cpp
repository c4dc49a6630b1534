// The whole photo-mosaic build as a user runs it: the program's own main
// window (offscreen), the tile list filled from a folder of 1000 photo-like
// 640 × 480 JPEGs, a 1600 × 1200 background opened from a file, and the
// settings dialog confirmed as it first opens (53 × 53 cells of 36 × 27,
// d = 3, mode 0 RGB, both corrections on). Argument: build (0 high quality,
// 1 fast). Beside it, the time to only decode the same 1000 files at full
// size on all usable cores, the floor any build stands on.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "image/ik5.h"
#include "image/ik5_internal.h"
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
// sensor noise; the colours differ from picture to picture.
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

// Saves picture as a JPEG of quality 92, as a camera or photo editor would.
void SavePhotoJpeg(const CZvImage& picture, const QString& path) {
  IK5HANDLE handle = IK5CreateImage(picture.width, picture.height, 24, 255, 255, 255, 0, "", "", "");
  ik5::Packed packed;
  if (ik5::Open(handle, packed)) {
    std::memcpy(packed.rows, picture.resultPixels, picture.BufferSize());
    IK5JpegFileSave(QFile::encodeName(path).constData(), handle, 0, 92, 0, "", 0, "", "", "");
  }
  IK5FreeMemory(handle);
}

// CPU time of every thread of the process so far, in milliseconds.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

int UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return std::max(int(std::thread::hardware_concurrency()), 1);
}

struct Fixture {
  QTemporaryDir dir;
  QTemporaryDir config;
  QString tileFolder;
  QString background;
  std::vector<QByteArray> tiles;
  Fixture() {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    tileFolder = dir.filePath(QStringLiteral("tiles"));
    QDir().mkpath(tileFolder);
    for (int i = 0; i < kTiles; ++i) {
      const QString path = tileFolder + QStringLiteral("/tile_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
      SavePhotoJpeg(*PhotoPicture(i, 640, 480), path);
      tiles.push_back(QFile::encodeName(path));
    }
    background = dir.filePath(QStringLiteral("background.jpg"));
    SavePhotoJpeg(*PhotoPicture(7, 1600, 1200), background);
    // The files reach the disk now, not during the timed runs.
    ::sync();
  }
};

Fixture& Data() {
  static Fixture photos;
  return photos;
}

// Every tile file decoded whole, one worker per usable core, nothing else;
// the number of files that decoded.
int DecodeAll(const Fixture& data, int threads) {
  std::atomic<int> next{0}, decoded{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i)
    workers.emplace_back([&] {
      for (int t; (t = next++) < kTiles;) {
        CZvImage picture;
        if (picture.LoadFile(data.tiles[std::size_t(t)].constData())) ++decoded;
      }
    });
  for (std::thread& worker : workers) worker.join();
  return decoded;
}

double WallMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_DecodeTiles(benchmark::State& state) {
  Fixture& data = Data();
  const int threads = UsableCores();
  double cpu = 0;
  for (auto _ : state) {
    const double before = ProcessCpuMs();
    const int decoded = DecodeAll(data, threads);
    cpu += ProcessCpuMs() - before;
    if (decoded != kTiles) state.SkipWithError("a tile did not decode");
  }
  state.counters["threads"] = threads;
  // All threads' CPU time per run: the work itself, whatever else runs on the machine.
  state.counters["all_cpu_ms"] = cpu / double(state.iterations());
}
BENCHMARK(BM_DecodeTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Build(benchmark::State& state) {
  zvbench::EnsureApplication();
  Fixture& data = Data();
  const bool fast = state.range(0) != 0;
  int instance = 0;
  double cpu = 0;
  // Each build beside a decode-only pass run just before it: on a machine
  // shared with other work both see about the same load, and their ratio
  // says more than either time alone.
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    const auto decodeStart = std::chrono::steady_clock::now();
    if (DecodeAll(data, UsableCores()) != kTiles) state.SkipWithError("a tile did not decode");
    const double decodeMs = WallMs(decodeStart);
    {
      zv::UiScript ui;
      CPixmondeApp app;
      CPixmondeDoc* started = zvbench::StartWithTiles(
          app, ui, QStringLiteral("zv_bench_%1_%2").arg(::getpid()).arg(instance++), data.tileFolder, data.background);
      if (!started) {
        state.SkipWithError("the program did not start");
        break;
      }
      CPixmondeDoc& doc = *started;
      if (int(doc.m_tilePaths.size()) != kTiles || doc.m_settingsDone != 1 || doc.m_columns != 53 ||
          doc.m_rows != 53) {
        state.SkipWithError("the tiles, background or settings did not come in");
        break;
      }
      const double before = ProcessCpuMs();
      state.ResumeTiming();
      const auto buildStart = std::chrono::steady_clock::now();
      if (fast)
        doc.OnCreateFast();
      else
        doc.OnCreateHighQuality();
      const double buildMs = WallMs(buildStart);
      state.PauseTiming();
      cpu += ProcessCpuMs() - before;
      ratios.push_back(buildMs / decodeMs);
      if (doc.m_showingBackground != 0) state.SkipWithError("the build did not finish");
      // The mosaic's hash, to compare the bytes of one way through the build with another's.
      std::uint64_t hash = 14695981039346656037ULL;
      const CZvImage& mosaic = *doc.m_pBackground;
      for (std::size_t i = 0; i < mosaic.BufferSize(); ++i) hash = (hash ^ mosaic.resultPixels[i]) * 1099511628211ULL;
      state.SetLabel(QString::number(hash, 16).toStdString());
      app.ExitInstance();
    }
    state.ResumeTiming();
  }
  state.counters["all_cpu_ms"] = cpu / double(state.iterations());
  // The median of the builds' times over their decode-only passes.
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    state.counters["x_decode"] = ratios[ratios.size() / 2];
  }
}
BENCHMARK(BM_Build)->ArgNames({"fast"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
