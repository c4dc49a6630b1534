/*
 * Runs the level-stretch dialog. OnInitDialog takes the picture's per-channel histogram and their
 * sum once, then sets both sliders and checks RGB. The graph pane paints the cached graph_.
 * RefreshOwnPanes rebuilds that cache from the stored counts and the slider positions, so the
 * histogram itself never follows the sliders. Preview stretches only the region, for the checked
 * channel.
 */
#include "dialogs/tone/histogram_dlg.h"

#include <QPainter>

#include "dialogs/tone/histogram_previews.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"

namespace {

constexpr int kMinSlider = 1066, kMaxSlider = 1067;
constexpr int kMinEdit = 1055, kMaxEdit = 1056;
constexpr int kRgb = 1059, kRed = 1060, kGreen = 1061, kBlue = 1062;
constexpr int kGraph = 1188;

}  // namespace

CHistogramDlg::CHistogramDlg() : CEffectPreviewDlg(141, Variant::Region) {
  ExchangeRadio(kRgb, &m_channel);
  ExchangeSlider(kMinSlider, &m_min);
  ExchangeSlider(kMaxSlider, &m_max);
  RepaintOnClick({kRgb, kRed, kGreen, kBlue});
  if (zv::DialogPane* graph = GetPane(kGraph))
    graph->onPaint = [this, graph](QPainter& painter) {
      painter.fillRect(graph->rect(), palette().window());
      if (!graph_.isNull()) painter.drawImage(0, 0, graph_);
    };
}

bool CHistogramDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // The histogram of the picture as it opens; it does not follow the sliders.
  counts_ = {};
  if (CZvImage* picture = Picture()) picture->GetHistogram(counts_[0].data(), counts_[1].data(), counts_[2].data());
  // sum_ is the graph the RGB radio shows.
  for (int i = 0; i < 256; ++i) sum_[i] = counts_[0][i] + counts_[1][i] + counts_[2][i];
  SetValueSlider(kMinSlider, kMinEdit, 0, 255, 0);
  SetValueSlider(kMaxSlider, kMaxEdit, 0, 255, 255);
  CheckDlgButton(kRgb, 1);
  return true;
}

void CHistogramDlg::RefreshOwnPanes(bool dragging) {
  zv::DialogPane* pane = GetPane(kGraph);
  // While dragging is true, or there is no pane, the graph keeps its last image.
  if (dragging || !pane) return;
  // If no radio is checked, counts stays null and HistogramGraph draws no bars.
  const int* counts = nullptr;  // the first checked of R, G, B, RGB
  if (IsDlgButtonChecked(kRed)) counts = counts_[0].data();
  else if (IsDlgButtonChecked(kGreen)) counts = counts_[1].data();
  else if (IsDlgButtonChecked(kBlue)) counts = counts_[2].data();
  else if (IsDlgButtonChecked(kRgb)) counts = sum_.data();
  // One channel is measured against the three channels' largest sum.
  const float scale = zv::HistogramScale(counts_[0].data(), counts_[1].data(), counts_[2].data());
  // The graph is sized to the pane, and update() then makes the paint handler draw it.
  graph_ = zv::HistogramGraph(counts, scale, GetSliderPos(kMinSlider), GetSliderPos(kMaxSlider), pane->width(),
                              pane->height())
               .ToQImage();
  pane->update();
}

CHistogramDlg::PreviewImage CHistogramDlg::Preview(const PreviewImage& region, const RowDone&) {
  zv::StretchChannel channel;
  // If no radio is checked, the region is returned unprocessed.
  if (IsDlgButtonChecked(kRgb)) channel = zv::StretchChannel::All;
  else if (IsDlgButtonChecked(kRed)) channel = zv::StretchChannel::Red;
  else if (IsDlgButtonChecked(kGreen)) channel = zv::StretchChannel::Green;
  else if (IsDlgButtonChecked(kBlue)) channel = zv::StretchChannel::Blue;
  else return region;
  return zv::PreviewLevelStretch(region, GetSliderPos(kMinSlider), GetSliderPos(kMaxSlider), channel);
}
