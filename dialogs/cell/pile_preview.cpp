/*
 * PreviewPileMode maps a dialog mode to a scan direction, a colour source, a step and a band
 * width. PreviewPile cuts each band of lines into random runs and paints a brightness ramp along
 * each run. The generator is seeded with 0 on every call, so redraws with the same values match.
 */
#include "dialogs/cell/pile_preview.h"

#include <algorithm>

#include "platform/crt_rand.h"

namespace zv {

PreviewImage PreviewPile(const PreviewImage& region, PileScan scan, bool ownColour, int maxRun, double step, int band,
                         bool brighten) {
  maxRun = std::max(maxRun, 2);  // runs below 2 long never advance
  band = std::max(band, 1);
  const bool rows = scan == PileScan::RowsForward || scan == PileScan::RowsBackward;
  const bool forward = scan == PileScan::RowsForward || scan == PileScan::ColumnsDown;
  const int along = rows ? region.width : region.height;
  const int across = rows ? region.height : region.width;
  PreviewImage out = region;
  auto pixel = [&](int p, int t) { return rows ? region.At(p, t) : region.At(t, p); };
  // k is the ramp position. The first run of a line ramps from s and later runs ramp from 0. The
  // count starts at the run's start when scanning forward and at its end when scanning backward.
  auto paint = [&](int c, int len, int s, bool first, int b, int basePos) {
    const QRgb base = pixel(basePos, b);
    for (int p = c; p < c + len && p < along; ++p) {
      int k;
      if (first) k = forward ? s + p : s + len - 1 - p;
      else k = forward ? p - c : c + len - 1 - p;
      for (int t = b; t < b + band && t < across; ++t) {
        const QRgb from = ownColour ? pixel(p, t) : base;
        const int v[3] = {qRed(from), qGreen(from), qBlue(from)};
        int o[3];
        for (int i = 0; i < 3; ++i) {
          const double x = brighten ? v[i] + k * step : v[i] - k * step;
          // The result is clamped to 0..255.
          o[i] = x >= 255 ? 255 : (x <= 0 ? 0 : int(x));
        }
        if (rows) out.Set(p, t, o[0], o[1], o[2]);
        else out.Set(t, p, o[0], o[1], o[2]);
      }
    }
  };
  crt::Generator rand(0);
  for (int b = 0; b < across; b += band) {
    int c = 0;
    while (c < along) {
      // For the first run, len is drawn before s. With maxRun 10 and len 7, s lies in 0..3. A run
      // of length 0 is drawn again.
      const int len = rand() % maxRun;
      if (c == 0) {
        const int s = rand() % (len / 2 + 1);
        if (len == 0) continue;
        // The first run covers positions 0..len−1 and takes its base colour from position s.
        if (s < along) paint(0, len, s, true, b, s);
      } else {
        if (len == 0) continue;
        paint(c, len, 0, false, b, c);
      }
      c += len;
    }
  }
  return out;
}

PreviewImage PreviewPileMode(int mode, const PreviewImage& region, int length, int second, int third, bool gloss) {
  if (mode < 0 || mode > 11) return region;
  // 光沢あり scans in the mode's own direction; 光沢なし the opposite one.
  static const PileScan kOwn[4] = {PileScan::RowsForward, PileScan::RowsBackward, PileScan::ColumnsDown,
                                   PileScan::ColumnsUp};
  static const PileScan kOpposite[4] = {PileScan::RowsBackward, PileScan::RowsForward, PileScan::ColumnsUp,
                                        PileScan::ColumnsDown};
  const int dir = mode % 4;
  const PileScan scan = gloss ? kOwn[dir] : kOpposite[dir];
  const bool tiles = mode >= 4 && mode <= 7;
  // Tiles take the step from slider 1068 and the band from 1067. The other modes take the step
  // from 1067, with one-line bands: 100 gives 10 per position.
  const double step = (tiles ? third : second) * 0.1;
  // 光沢あり brightens and 光沢なし darkens. Modes 8..11 keep each pixel's own colour.
  return PreviewPile(region, scan, mode >= 8, length, step, tiles ? second : 1, gloss);
}

}  // namespace zv
