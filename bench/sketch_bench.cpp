// Speed of the contour, ink and sketch commands on a 4000 × 3000 photo-like
// picture at their dialogs' start values (the ink chains also at 曖昧さ 5,
// their slowest), each run from a fresh copy of the picture; goal 2 s. And
// one refresh of the contour and sketch dialogs' panes with a 300 × 300
// region at the start values; goal 50 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "bench/preview_bench_support.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/ui_seam.h"
#include "sketch/contour_dlg.h"
#include "sketch/sketch_dlg.h"
#include "sketch/edge_kernel.h"
#include "sketch/sketch_chains.h"

namespace {

CZvImage& Photo() {
  static std::unique_ptr<CZvImage> photo(zvbench::NewPhotoPicture(4000, 3000));
  return *photo;
}

// The picture to work on, its result refilled from the photo and every other
// buffer gone, outside the timing.
void Fresh(CZvImage& work, benchmark::State& state) {
  state.PauseTiming();
  CZvImage& photo = Photo();
  if (!work.resultPixels) {
    work.width = photo.width;
    work.height = photo.height;
    work.bytesPerPixel = 3;
    work.resultPixels = work.AllocBuffer();
  }
  std::memcpy(work.resultPixels, photo.resultPixels, photo.BufferSize());
  work.FreeSource();
  work.FreeOverlay();
  work.FreeMask();
  state.ResumeTiming();
}

zv::SketchValues Start(int mode) {
  zv::SketchValues v{mode, 0, 3, 2, 0, 0, 0};
  if (mode <= 2) {
    v.texture = 2;
    v.tone = 30;
    v.crispness = mode == 2 ? 128 : 50;
  } else if (mode >= 4) {
    v.texture = 5;
    v.tone = (mode == 6 || mode == 9) ? 250 : 200;
  }
  return v;
}

void BM_Contour(benchmark::State& state) {
  CZvImage work;
  const auto kernel = zv::DirectionalEdgeKernelBottomUp(0, 3, 2);
  for (auto _ : state) {
    Fresh(work, state);
    work.CopyResultToSource();
    work.Convolve(kernel->weights.data(), kernel->size, 1);
    work.FreeSource();
  }
}
BENCHMARK(BM_Contour)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class Dlg>
void RefreshPanes(benchmark::State& state, const std::function<void(Dlg&)>& setup) {
  zvbench::TimeDialogRefresh<Dlg>(state, setup);
}

void BM_ContourPreviewRefresh(benchmark::State& state) { RefreshPanes<CContourDlg>(state, {}); }
BENCHMARK(BM_ContourPreviewRefresh)->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
  static const char* const kNames[10] = {"ColorInk", "InkWash", "BlackInk", "Trace", "ColorPencil",
                                         "Pencil", "Pen", "Pastel", "Charcoal", "Conte"};
  for (int mode = 0; mode <= 9; ++mode)
    for (int texture : {-1, 5}) {
      if (texture == 5 && mode > 2) continue;
      zv::SketchValues v = Start(mode);
      if (texture == 5) v.texture = 5;
      const std::string name = std::string("BM_Sketch") + kNames[mode] + (texture == 5 ? "/blur5" : "");
      benchmark::RegisterBenchmark(name.c_str(), [v](benchmark::State& state) {
        CZvImage work;
        for (auto _ : state) {
          Fresh(work, state);
          zv::RunSketchChain(work, v);
        }
      })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
  for (int mode = 0; mode <= 9; ++mode) {
    const std::string name = std::string("BM_SketchPreviewRefresh") + kNames[mode];
    benchmark::RegisterBenchmark(name.c_str(), [mode](benchmark::State& state) {
      RefreshPanes<CSketchDlg>(state, [mode](CSketchDlg& d) { d.m_mode = mode; });
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
