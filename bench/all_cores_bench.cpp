// Speed of the routines that share their rows among the cores, on the
// benchmarks' 4000 × 3000 photo-like picture: the convolutions from a
// source, the turns and flips, the editor's resizes, one in-place pyramid
// pass and the soft-light effects built on six of them. Each runs on every
// core this process may use (/cores:0) and, where the speed-up is the
// point, on one core (/cores:1): the benchmark thread is then held to one
// CPU, so the routine sees one core and runs its plain loop there.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <time.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "effects/core/cone_kernels.h"
#include "image/cpu_vectors.h"
#include "image/zv_image.h"
#include "sketch/edge_kernel.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Holds the calling thread to the first CPU of its mask while alive (the
// threads it starts inherit the mask); nothing for cores ≠ 1.
class CoreLimit {
 public:
  explicit CoreLimit(int cores) {
    if (cores != 1 || sched_getaffinity(0, sizeof(saved_), &saved_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &saved_)) {
        CPU_SET(c, &one);
        break;
      }
    held_ = sched_setaffinity(0, sizeof(one), &one) == 0;
  }
  ~CoreLimit() {
    if (held_) sched_setaffinity(0, sizeof(saved_), &saved_);
  }

 private:
  cpu_set_t saved_;
  bool held_ = false;
};

void Label(benchmark::State& state) { state.SetLabel(state.range(0) == 1 ? "one core" : "all cores"); }

// A routine that keeps the picture's size and reads what it does not
// change: run again and again on the same picture. cpu_ms is the process's
// CPU time per run over all its threads (time spent waiting counts when a
// thread waits on a core).
void Repeat(benchmark::State& state, const std::function<void(CZvImage&)>& run) {
  std::unique_ptr<CZvImage> image(zvbench::NewPhotoPicture(kWidth, kHeight));
  image->CopySourceToOverlay();
  const CoreLimit limit(int(state.range(0)));
  timespec t0, t1;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
  for (auto _ : state) {
    run(*image);
    benchmark::DoNotOptimize(image->resultPixels[0]);
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
  state.counters["cpu_ms"] = ((t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6) / double(state.iterations());
  Label(state);
}

// Puts the photo into the picture's result and source, as an editing
// command leaves them, in the buffers already there when they fit (a
// routine that changes the size leaves a result of another size).
void PutBack(CZvImage& image, const CZvImage& photo) {
  if (image.width != photo.width || image.height != photo.height) {
    const std::size_t before = image.BufferSize();
    image.width = photo.width;
    image.height = photo.height;
    image.bytesPerPixel = 3;
    if (image.BufferSize() != before) {
      CZvImage::FreeBuffer(image.resultPixels);
      CZvImage::FreeBuffer(image.sourcePixels);
    }
  }
  if (!image.resultPixels) image.resultPixels = image.AllocBuffer();
  if (!image.sourcePixels) image.sourcePixels = image.AllocBuffer();
  std::copy(photo.resultPixels, photo.resultPixels + photo.BufferSize(), image.resultPixels);
  std::copy(photo.resultPixels, photo.resultPixels + photo.BufferSize(), image.sourcePixels);
}

// A routine that changes the picture: the photo is put back before each run
// (untimed).
void Fresh(benchmark::State& state, const std::function<void(CZvImage&)>& run) {
  std::unique_ptr<CZvImage> photo(zvbench::NewPhotoPicture(kWidth, kHeight));
  CZvImage image;
  const CoreLimit limit(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    PutBack(image, *photo);
    state.ResumeTiming();
    run(image);
    benchmark::DoNotOptimize(image.resultPixels[0]);
  }
  Label(state);
}

const std::vector<short> kBox3(9, 1), kBox11(121, 1);
// The sketch chains' edge kernel for 右 at sensitivity 5, strength 5, as
// ConvolveInverted receives it.
const std::vector<short> kEdge11 = zv::DirectionalEdgeKernelBottomUp(5, 5, 5)->weights;

void Register(const char* name, void (*frame)(benchmark::State&, const std::function<void(CZvImage&)>&),
              std::function<void(CZvImage&)> run, bool oneCoreToo) {
  auto* b = benchmark::RegisterBenchmark(name, frame, std::move(run));
  b->ArgName("cores")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
  if (oneCoreToo) b->Arg(1);
}

// The Gaussian blur of deviation sigma held to one vector level (0 plain
// vectors, 1 AVX2, 2 AVX-512): what a CPU without the wider vectors gets. A
// level this CPU lacks is skipped.
void GaussianHeld(benchmark::State& state) {
  const auto level = zv::VectorLevel(state.range(2));
  if (level > zv::CpuVectorLevel()) {
    state.SkipWithError("this CPU lacks the level");
    return;
  }
  zv::CapVectorLevel(level);
  Repeat(state, [sigma = double(state.range(1))](CZvImage& m) { m.GaussianBlur(sigma); });
  zv::CapVectorLevel(zv::VectorLevel::kAvx512);
  const std::string name = level == zv::VectorLevel::kBase ? "plain vectors, "
                           : level == zv::VectorLevel::kAvx2 ? "AVX2, "
                                                             : "AVX-512, ";
  state.SetLabel(name + (state.range(0) == 1 ? "one core" : "all cores"));
}

const bool kRegistered = [] {
  // Convolutions from the source into the result.
  Register("BM_ConvolveBox3", Repeat, [](CZvImage& m) { m.Convolve(kBox3.data(), 3, 9); }, true);
  Register("BM_ConvolveBox11", Repeat, [](CZvImage& m) { m.Convolve(kBox11.data(), 11, 121); }, true);
  Register("BM_UnsharpMaskBox3", Repeat, [](CZvImage& m) { m.UnsharpMask(kBox3.data(), 3, 9, 1.5f); }, false);
  Register("BM_ConvolveInvertedEdge11", Repeat, [](CZvImage& m) { m.ConvolveInverted(kEdge11.data(), 11, 1); }, false);
  // One in-place pass, as the soft effects and the blur commands run it.
  Register("BM_PyramidPassInPlace", Repeat,
           [](CZvImage& m) { m.ConvolveOverlay(zv::fx::PyramidKernel11, 11, zv::fx::kPyramidDivisor); }, true);
  // Turns and flips.
  Register("BM_Rotate90", Fresh, [](CZvImage& m) { m.Rotate90Clockwise(); }, true);
  Register("BM_Rotate180", Fresh, [](CZvImage& m) { m.Rotate180(); }, false);
  Register("BM_Rotate270", Fresh, [](CZvImage& m) { m.Rotate90Counterclockwise(); }, false);
  Register("BM_FlipHorizontal", Fresh, [](CZvImage& m) { m.FlipHorizontal(); }, false);
  Register("BM_FlipVertical", Fresh, [](CZvImage& m) { m.FlipVertical(); }, false);
  // The editor's resizes.
  Register("BM_ResizeBilinearUp15", Fresh, [](CZvImage& m) { m.ResizeBilinear(kWidth * 3 / 2, kHeight * 3 / 2); }, true);
  Register("BM_ResizeBilinearDown05", Fresh, [](CZvImage& m) { m.ResizeBilinear(kWidth / 2, kHeight / 2); }, true);
  Register("BM_ShrinkSmoothHalf", Fresh, [](CZvImage& m) { m.ShrinkSmooth(kWidth / 2, kHeight / 2, CZvImage::kNoIgnoredColor); }, false);
  // The soft-light effects (spray, six in-place passes, combination).
  Register("BM_SoftGlow10", Fresh, [](CZvImage& m) { m.SoftGlow(10); }, true);
  Register("BM_Pearl10", Fresh, [](CZvImage& m) { m.Pearl(10); }, true);
  Register("BM_Haze10", Fresh, [](CZvImage& m) { m.Haze(10); }, true);
  Register("BM_Dull10", Fresh, [](CZvImage& m) { m.Dull(10); }, true);
  // The Gaussian blur at the deviations of the comparison.
  Register("BM_GaussianSigma3", Repeat, [](CZvImage& m) { m.GaussianBlur(3); }, true);
  Register("BM_GaussianSigma10", Repeat, [](CZvImage& m) { m.GaussianBlur(10); }, true);
  benchmark::RegisterBenchmark("BM_GaussianHeld", GaussianHeld)
      ->ArgNames({"cores", "sigma", "level"})
      ->ArgsProduct({{0, 1}, {3, 10}, {0, 1, 2}})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
