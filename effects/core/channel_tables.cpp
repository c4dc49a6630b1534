/*
 * Packs the three tables in blue, green, red byte order so that channel c picks both the pixel
 * byte and its table.
 */
#include "effects/core/channel_tables.h"

namespace zv::fx {

void MapChannels(CZvImage& image, const BYTE* blue, const BYTE* green, const BYTE* red) {
  const BYTE* tables[3] = {blue, green, red};
  MapPixels(image, [&](const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c)
      if (tables[c]) d[c] = tables[c][s[c]];
  });
}

}  // namespace zv::fx
