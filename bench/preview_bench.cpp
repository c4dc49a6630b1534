// One refresh of an effect dialog's panes (the thumbnail with its frame and
// a 300 × 300 region with the effect) at the dialog's start values, on a
// 4000 × 3000 photo-like picture. Goal: at most 30 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "bench/preview_bench_support.h"
#include "dialogs/tone/colour_balance_dlg.h"
#include "dialogs/tone/histogram_dlg.h"
#include "dialogs/tone/tone_dlg.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/ui_seam.h"

namespace {

template <class Dlg>
void Refresh(benchmark::State& state, const std::function<void(Dlg&)>& setup) {
  zvbench::TimeDialogRefresh<Dlg>(state, setup);
}

void BM_PreviewRefreshHueSaturation(benchmark::State& state) {
  Refresh<CColorBalanceDlg>(state, [](CColorBalanceDlg& d) { d.m_mode = 3; });
}
void BM_PreviewRefreshGamma(benchmark::State& state) {
  Refresh<CColorBalanceDlg>(state, [](CColorBalanceDlg& d) { d.m_mode = 5; });
}
void BM_PreviewRefreshPosterize(benchmark::State& state) {
  Refresh<CToneDlg>(state, [](CToneDlg& d) { d.m_mode = 3; });
}
void BM_PreviewRefreshHistogram(benchmark::State& state) { Refresh<CHistogramDlg>(state, {}); }

BENCHMARK(BM_PreviewRefreshHueSaturation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRefreshGamma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRefreshPosterize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRefreshHistogram)->Unit(benchmark::kMillisecond);

}  // namespace
