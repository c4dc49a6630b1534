// Metal tone: the picture's values sent through the folded metal curve.
#include "effects/core/channel_tables.h"
#include "effects/core/luma.h"
#include "effects/core/metal_tone_curve.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

void CZvImage::MetalGray(int strength) {
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  zv::fx::ResultView(*this);
  if (src.Empty()) return;
  // In place over the source, one row after another.
  for (int y = 0; y < src.height; ++y) {
    zv::RowStep step;
    BYTE* p = src.Row(y);
    for (int x = 0; x < src.width; ++x, p += 3) p[0] = p[1] = p[2] = BYTE(zv::ClampByte(zv::fx::LumaBGR(p[2], p[1], p[0])));
  }
  MetalColor(strength);
}

void CZvImage::MetalColor(int strength) {
  const zv::fx::ToneCurve curve = zv::fx::ScaledMetalCurve(strength);
  zv::fx::MapChannels(*this, curve.data(), curve.data(), curve.data());
}
