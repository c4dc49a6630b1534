// Preview refresh of the noise, blinds, two-colour, single-hue and hue
// gradient dialogs at their default values on a 300 × 300 pane (the
// whole-picture dialogs: a pane of 300 × 225).
#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

#include "bench/preview_bench_support.h"
#include "dialogs/tone/blinds_preview.h"
#include "dialogs/tone/hue_preview.h"
#include "dialogs/tone/noise_preview.h"
#include "dialogs/tone/two_colour_preview.h"
#include "image/zv_image.h"

namespace {

using Preview = std::function<zv::PreviewImage(const zv::PreviewImage&)>;

// A static table of name and preview pairs, built on the first call. The benchmark argument
// indexes it, so entry order decides which argument times which preview.
const std::vector<std::pair<const char*, Preview>>& Previews() {
  using zv::FadeDirection;
  using zv::GradientShape;
  static const std::vector<std::pair<const char*, Preview>> previews = {
      {"NoiseUniform", [](const zv::PreviewImage& r) { return zv::PreviewNoise(r, 1, 100, true, 0xFFFFFF); }},
      {"NoiseRandom", [](const zv::PreviewImage& r) { return zv::PreviewNoise(r, 1, 100, false, 0xFFFFFF); }},
      {"BlindsBothDiagonals", [](const zv::PreviewImage& r) { return zv::PreviewBlinds(r, 5, 30, 3.0, 3.0); }},
      {"TwoColorFilter", [](const zv::PreviewImage& r) { return zv::PreviewTwoColorFilter(r, 0xFFFFFF, 0xFF0000); }},
      {"GradientCircle",
       [](const zv::PreviewImage& r) {
         // The centre, r.width / 2 and r.height / 2, is 150 and 150 on the 300 × 300 pane.
         return zv::PreviewGradient(r, GradientShape::Circle, true, 0xFFFFFF, 0xFFFFFF, 1.0, r.width / 2, r.height / 2);
       }},
      {"FadeOutCircle",
       [](const zv::PreviewImage& r) {
         return zv::PreviewFadeOut(r, FadeDirection::Circle, 0xFFFFFF, 1.0, r.width / 2, r.height / 2);
       }},
      {"SingleHue", [](const zv::PreviewImage& r) { return zv::PreviewSingleHue(r, 0); }},
      {"HueGradientRotation",
       [](const zv::PreviewImage& r) { return zv::PreviewHueGradient(r, 4, 5, 0, 0, 0, 4000, 3000); }},
      {"HueHexagonRotation", [](const zv::PreviewImage& r) { return zv::PreviewHexagonRotation(r, 5, 0, 20); }},
  };
  return previews;
}

void BM_ColourFilterPreview(benchmark::State& state) {
  // Binds by reference into the static table, so no function object is copied per run.
  const auto& [name, preview] = Previews()[std::size_t(state.range(0))];
  // The label shows the entry's name beside the numeric argument in the output.
  state.SetLabel(name);
  // The pane is built once, outside the timed loop.
  const zv::PreviewImage pane = zvbench::PhotoPane(300, 300);
  for (auto _ : state) benchmark::DoNotOptimize(preview(pane));
}
// DenseRange(0, 8) gives nine runs, one per table entry. A new entry needs the upper bound raised.
BENCHMARK(BM_ColourFilterPreview)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace
