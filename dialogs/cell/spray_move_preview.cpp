/*
 * Computes the moving-spray preview. Each pane pixel is replaced by a randomly displaced one, and
 * the displacement is scaled by the distance from the start edge or the centre divided by l, the
 * longest such distance. All work is in bottom-up rows. The random numbers come from a fresh
 * generator seeded with 0, so the same inputs give the same preview on every call.
 */
#include "dialogs/cell/spray_move_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/crt_rand.h"

namespace zv {

namespace {

int Length(double dx, double dy) { return int(std::sqrt(dx * dx + dy * dy)); }

}  // namespace

PreviewImage PreviewSprayMove(const PreviewImage& pane, int direction, int cx, int cy, int range) {
  const int w = pane.width, h = pane.height;
  const int c = std::max(range, 1);  // a range scaled to 0 still draws
  PreviewImage out = pane;
  crt::Generator rand(0);
  const int hw = w / 2, hh = h / 2;
  int l = 0;
  switch (direction) {
    case 0:
    case 1: l = w; break;
    case 2:
    case 3: l = h; break;
    // Direction 4 uses the distance from the pane centre to a corner. Direction 5 and any other
    // value use the farthest of the four corners from (cx, cy).
    case 4: l = Length(hh, hw); break;
    default:
      l = std::max({Length(cx, cy), Length(w - double(cx), cy), Length(cx, h - double(cy)),
                    Length(w - double(cx), h - double(cy))});
  }
  if (l < 1) l = 1;
  // Direction 4 uses the pane centre, and every other value uses the given point; directions 0 to
  // 3 never read it.
  const int px = direction == 4 ? hw : cx, py = direction == 4 ? hh : cy;
  // The pane's row of bottom-up row i.
  auto at = [&](int i, int j) { return pane.At(j, h - 1 - i); };
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      // r lies in −c/2 .. c − 1 − c/2; for c = 10 that is −5..4.
      const int r = rand() % c - c / 2;
      int f = 0, m = 0;
      switch (direction) {
        // At column 0 the full r·w/l = r applies, and it falls towards 0 at the right edge;
        // direction 1 runs the other way.
        case 0: m = int(double(r) * (w - j) / l); break;
        case 1: m = int(double(r) * j / l); break;
        case 2: f = int(double(r) * (h - i) / l); break;
        case 3: f = int(double(r) * i / l); break;
        default: {
          const double dy = double(py) - i, dx = double(px) - j;
          if (dx == 0 && dy == 0) break;  // the centre stays
          const int d = Length(dy, dx);
          if (dx == 0) {  // the centre's column: straight up or down
            f = int(double(r) * d / l);
            break;
          }
          // The slope picks the axis that gets the full displacement. The other axis follows the
          // line to the centre, so pixels move along their ray.
          const double a = dy / dx;
          if (std::fabs(a) < 1) {
            m = int(double(r) * d / l);
            f = int(m * a);
          } else {
            f = int(double(r) * d / l);
            m = int((1 / a) * f);
          }
        }
      }
      // The same four mirrored candidates as MirroredLookup. The first one inside wins, and if
      // none is, the copied pane pixel stays.
      const int rows[4] = {i + f, i - f, i + f, i - f};
      const int cols[4] = {j + m, j + m, j - m, j - m};
      for (int k = 0; k < 4; ++k)
        if (rows[k] >= 0 && rows[k] < h && cols[k] >= 0 && cols[k] < w) {
          // Writes to pane row h − 1 − i, the same flip the at lookup uses, so reads and writes
          // agree.
          out.pixels[std::size_t(h - 1 - i) * w + j] = at(rows[k], cols[k]);
          break;
        }
    }
  return out;
}

}  // namespace zv
