// Benchmark entry point. `zv_bench --write-photo PATH` writes the benchmarks'
// 4000 × 3000 photo-like picture as a binary PPM and exits, so that other
// programs (bench/compare_peers.sh) can work on the very same pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/bench_support.h"

namespace {

int WritePhoto(const char* path) {
  std::unique_ptr<CZvImage> image(zvbench::NewPhotoPicture(4000, 3000));
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 1;
  std::fprintf(f, "P6\n%d %d\n255\n", image->width, image->height);
  std::unique_ptr<unsigned char[]> line(new unsigned char[std::size_t(3) * image->width]);
  for (int y = image->height - 1; y >= 0; --y) {
    const BYTE* row = image->resultPixels + std::size_t(y) * image->Stride();
    for (int x = 0; x < image->width; ++x) {
      line[3 * x] = row[3 * x + 2];
      line[3 * x + 1] = row[3 * x + 1];
      line[3 * x + 2] = row[3 * x];
    }
    std::fwrite(line.get(), 3, image->width, f);
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-photo") == 0) return WritePhoto(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
