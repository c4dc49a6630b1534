// Pieces the preview benchmarks share: a photo-like pane and the timing of
// a whole dialog refresh.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "dialogs/core/effect_preview_dlg.h"
#include "dialogs/core/preview_image.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/ui_seam.h"

namespace zvbench {

// A w × h pane (w, h at most 400) cut from the top left of a photo-like
// picture, top row first as the preview panes hold it.
inline zv::PreviewImage PhotoPane(int w, int h) {
  static CZvImage* photo = NewPhotoPicture(400, 400);
  zv::PreviewImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const BYTE* p = photo->resultPixels + (h - 1 - y) * photo->Stride() + x * 3;
      out.Set(x, y, p[2], p[1], p[0]);
    }
  return out;
}

// Times one refresh of a dialog's panes (the thumbnail with its frame and a
// pane × pane preview) on a 4000 × 3000 photo-like picture: the dialog is
// opened modally with `setup` applied first, and the refreshes run while it
// is open.
template <class Dlg>
void TimeDialogRefresh(benchmark::State& state, const std::function<void(Dlg&)>& setup, int pane = 300) {
  EnsureApplication();
  CPixmondeDoc doc;
  doc.m_pImage = NewPhotoPicture(4000, 3000);
  zv::UiScript ui;
  Dlg dlg;
  if (setup) setup(dlg);
  dlg.GetPane(CEffectPreviewDlg::kPreviewPane)->resize(pane, pane);
  ui.dialogHandlers.push_back([&](QDialog&) {
    dlg.FlushRepaint();
    for (auto _ : state) {
      dlg.Repaint();
      dlg.FlushRepaint();
    }
    return zv::IDCANCEL;
  });
  dlg.DoModal();
}

}  // namespace zvbench
