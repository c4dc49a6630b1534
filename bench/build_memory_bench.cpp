// The memory a build holds at its peak while it reads large tile pictures:
// a folder of 8 JPEGs of a few MB that each declare 16000 × 16000 pixels
// and 10 small photos, built in high quality by the program's own window
// (offscreen) with the tile readers on 1 and 8 threads. Counter
// peak_mb: the process's peak resident memory over the tile pass (VmHWM,
// reset just before the build and read once the cells are measured), less
// what it held when the build began.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "app/pixmonde_app.h"
#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "image/zv_image.h"
#include "platform/message_pump.h"
#include "platform/ui_seam.h"

namespace {

// A large smooth JPEG written row by row (nothing of its size is held).
bool WriteLargeJpeg(const QString& path, int side) {
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(side);
  info.image_height = JDIMENSION(side);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 40, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t(side) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = int(info.next_scanline);
    for (int x = 0; x < side; ++x) {
      row[std::size_t(x) * 3] = JSAMPLE((x / 64 + y / 97) % 200);
      row[std::size_t(x) * 3 + 1] = JSAMPLE((y / 50) % 220);
      row[std::size_t(x) * 3 + 2] = JSAMPLE((x / 80) % 230 + (x / 7 + y / 5) % 9);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

struct Folder {
  QTemporaryDir dir;
  QTemporaryDir config;
  QString tiles, background;
  double largeMb = 0;
  bool ok = true;
  Folder() {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    tiles = dir.filePath(QStringLiteral("tiles"));
    QDir().mkpath(tiles);
    const QString large = tiles + QStringLiteral("/large_0.jpg");
    ok = WriteLargeJpeg(large, 16000);
    largeMb = double(QFile(large).size()) / (1 << 20);
    for (int i = 1; ok && i < 8; ++i) ok = QFile::copy(large, tiles + QStringLiteral("/large_%1.jpg").arg(i));
    for (int i = 0; ok && i < 10; ++i) {
      std::unique_ptr<CZvImage> small(zvbench::NewPhotoPicture(320 + i * 16, 240));
      ok = small->SaveJpeg(QFile::encodeName(tiles + QStringLiteral("/small_%1.jpg").arg(i)).constData());
    }
    background = dir.filePath(QStringLiteral("background.jpg"));
    std::unique_ptr<CZvImage> picture(zvbench::NewPhotoPicture(800, 600));
    ok = ok && picture->SaveJpeg(QFile::encodeName(background).constData());
  }
};

Folder& Data() {
  static Folder folder;
  return folder;
}

// A field of /proc/self/status in kB.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

// Resets the peak resident memory to what is resident now.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return bool(clear);
}

void BM_BuildLargeTilesPeak(benchmark::State& state) {
  zvbench::EnsureApplication();
  Folder& data = Data();
  if (!data.ok) {
    state.SkipWithError("the tile folder could not be written");
    return;
  }
  const int threads = int(state.range(0));
  int instance = 0;
  long peak = 0;
  for (auto _ : state) {
    zv::UiScript ui;
    CPixmondeApp app;
    CPixmondeDoc* started = zvbench::StartWithTiles(
        app, ui, QStringLiteral("zv_bench_mem_%1_%2").arg(::getpid()).arg(instance++), data.tiles, data.background);
    if (!started) {
      state.SkipWithError("the program did not start");
      break;
    }
    CPixmondeDoc& doc = *started;
    doc.m_buildThreads = threads;
    if (!ResetPeak()) state.SkipWithError("the peak cannot be reset");
    const long before = StatusKb("VmRSS");
    long afterTiles = -1;
    zv::SetPumpHook([&] {
      if (afterTiles < 0 && !doc.m_cellCols.empty()) afterTiles = StatusKb("VmHWM");
    });
    doc.OnCreateHighQuality();
    zv::SetPumpHook({});
    peak = std::max(peak, afterTiles - before);
    if (doc.m_showingBackground != 0) state.SkipWithError("the build did not finish");
    int read = 0;
    for (int enabled : doc.m_tileEnabled) read += enabled != 0;
    state.counters["tiles_read"] = read;
    app.ExitInstance();
  }
  state.counters["peak_mb"] = double(peak) / 1024.0;
  state.counters["large_file_mb"] = data.largeMb;
}
BENCHMARK(BM_BuildLargeTilesPeak)->ArgNames({"threads"})->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
