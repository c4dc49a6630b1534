// Preview refresh of the blur, sharpen, brightness maximum and minimum,
// motion blur, custom filter and unsharp mask dialogs at their default
// values on a 300 × 300 pane.
#include <benchmark/benchmark.h>

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "bench/preview_bench_support.h"
#include "dialogs/tone/blur_preview.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"

namespace {

using Preview = std::function<zv::PreviewImage(const zv::PreviewImage&)>;

// The nine previews are built once, on first call, as function statics; BM_BlurPreview picks one
// by its argument, so the list's length must match DenseRange(0, 8).
const std::vector<std::pair<const char*, Preview>>& Previews() {
  // The pyramid kernel array copied into a vector, in the form the Flowing1 entry also passes to
  // PreviewConvolvePasses.
  static const std::vector<short> pyramid(std::begin(zv::fx::PyramidKernel11), std::end(zv::fx::PyramidKernel11));
  static const std::vector<std::pair<const char*, Preview>> previews = {
      {"Blur1", [](const zv::PreviewImage& r) { return zv::PreviewConvolve(r, zv::fx::ConeKernel(1), 3, 64); }},
      {"Sharpen1", [](const zv::PreviewImage& r) { return zv::PreviewConvolve(r, zv::SharpenKernel(1), 3, 5); }},
      {"StrongBlur1", [](const zv::PreviewImage& r) { return zv::PreviewConvolvePasses(r, pyramid, 11, 472, 2); }},
      {"Gaussian3", [](const zv::PreviewImage& r) { return zv::PreviewGaussian(r, 3.0); }},
      {"MaxCircle10", [](const zv::PreviewImage& r) { return zv::PreviewMaxMin(r, true, 10, 0); }},
      {"MotionBlurHorizontal",
       [](const zv::PreviewImage& r) { return zv::PreviewConvolve(r, zv::MotionBlurKernel(0), 11, 2); }},
      {"CustomIdentity",
       [](const zv::PreviewImage& r) {
         // An 11 × 11 kernel whose only weight is 1 at index 60, the centre (5 × 11 + 5), with
         // divisor 1.
         std::vector<short> k(121, 0);
         k[60] = 1;
         return zv::PreviewConvolve(r, k, 11, 1);
       }},
      {"Unsharp1", [](const zv::PreviewImage& r) { return zv::PreviewUnsharp(r, zv::fx::ConeKernel(1), 3, 64, 0.1f); }},
      {"Flowing1", [](const zv::PreviewImage& r) { return zv::PreviewConvolvePasses(r, zv::LineKernel(1), 11, 58, 2); }},
  };
  return previews;
}

void BM_BlurPreview(benchmark::State& state) {
  const auto& [name, preview] = Previews()[std::size_t(state.range(0))];
  state.SetLabel(name);
  // The pane is made once, outside the timed loop, so each run times only the preview.
  const zv::PreviewImage pane = zvbench::PhotoPane(300, 300);
  for (auto _ : state) benchmark::DoNotOptimize(preview(pane));
}
// Arguments 0 to 8 index every entry of Previews() once.
BENCHMARK(BM_BlurPreview)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace
