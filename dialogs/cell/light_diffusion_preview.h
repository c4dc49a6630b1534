// The preview of the four light-diffusion dialogs: the light of every bright
// pixel of the region spreads over a disc (no lines: クラウド) or along the
// lines through it at the given angles (degrees, as the dialogs pass them:
// the sliders negated, since the region's rows run downward).
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "dialogs/core/preview_image.h"

namespace zv {

// radius ≥ 1; a pixel is bright when a channel is ≥ threshold. rowDone, when
// set, is called after each row; when cancel becomes true the work stops
// between rows and what was computed so far is returned.
PreviewImage PreviewDiffuse(const PreviewImage& region, int radius, const std::vector<int>& angles, int threshold,
                            const std::function<void()>& rowDone = {}, const std::atomic<bool>* cancel = nullptr);

}  // namespace zv
