#include "platform/progress.h"

#include <algorithm>

namespace zv {

void ProgressModel::ShowProgressBar() {
  cellText_.clear();
  visible_ = true;
}

int ProgressModel::SetProgressRange(int lower, int upper) {
  const int previous = (lower_ & 0xFFFF) | (upper_ << 16);
  lower_ = lower;
  upper_ = upper;
  SetProgressPos(pos_);
  return previous;
}

void ProgressModel::SetProgressPos(int pos) {
  // A reversed range behaves like the control: the position stays between the two ends.
  const int lo = std::min(lower_, upper_);
  const int hi = std::max(lower_, upper_);
  pos_ = std::clamp(pos, lo, hi);
}

namespace {
ProgressModel g_defaultModel;
ProgressSink* g_sink = nullptr;
}  // namespace

ProgressSink& Progress() { return g_sink ? *g_sink : g_defaultModel; }

ProgressSink* SetProgressSink(ProgressSink* sink) {
  ProgressSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

}  // namespace zv
