// The dialog of the level stretch: the picture's histogram (all channels or
// one) with dotted markers at the chosen minimum and maximum, and the region
// previewed with the stretch. Results m_min (slider 1066), m_max (1067) and
// m_channel (0 RGB, 1 R, 2 G, 3 B).
#pragma once

#include <array>

#include "dialogs/core/effect_preview_dlg.h"

class CHistogramDlg : public CEffectPreviewDlg {
 public:
  CHistogramDlg();

  int m_min = 0;
  int m_max = 0;
  int m_channel = -1;

  // The histogram as it was when the dialog opened, and what the graph shows.
  const std::array<int, 256>& Counts(int channel) const { return counts_[channel]; }
  const QImage& GraphBuffer() const { return graph_; }

 protected:
  bool OnInitDialog() override;
  void RefreshOwnPanes(bool dragging) override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;

 private:
  std::array<std::array<int, 256>, 3> counts_{};  // red, green, blue
  std::array<int, 256> sum_{};
  QImage graph_;
};
