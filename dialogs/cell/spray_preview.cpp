/*
 * Implements the spray dialog's previews from a few shared loops. Displace moves each pixel by a
 * per-pixel offset and takes the first mirrored candidate inside. Sand compares a pixel with a
 * randomly displaced one. Runs fills random-length runs along rows or columns, and Edges compares
 * each pixel with its up-right neighbour. Each random filter makes its own generator from seed 0,
 * so equal inputs give equal previews and calls don't disturb each other. PreviewSprayMode maps
 * the dialog's mode index to these functions and to the soft filters declared with them.
 */
#include "dialogs/cell/spray_preview.h"

#include <cmath>

#include "effects/core/border_rules_spray.h"
#include "effects/core/luma.h"
#include "platform/crt_rand.h"

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979;
// kPi times kDegree turns degrees into radians, as PreviewSprayAngle does.
constexpr double kDegree = 0.005555555555555556;

// The region's pixels as blue, green, red and the copy the effect writes.
struct Grid {
  // src is only a reference, so a Grid must not outlive the region it was built from.
  const PreviewImage& src;
  PreviewImage out;
  explicit Grid(const PreviewImage& region) : src(region), out(region) {}
  int w() const { return src.width; }
  int h() const { return src.height; }
};

// A spray: offset(x, y, &dx, &dy) per pixel, then the mirrored lookup. The
// random ones draw from a generator of their own, seeded with 0.
template <class Offset>
PreviewImage Displace(const PreviewImage& region, Offset offset) {
  Grid g(region);
  for (int y = 0; y < g.h(); ++y)
    for (int x = 0; x < g.w(); ++x) {
      int dx = 0, dy = 0;
      // A false return leaves the copied pixel; every offset here returns true.
      if (!offset(x, y, &dx, &dy)) continue;
      int sx, sy;
      // When no candidate is inside, the pixel keeps the region's value from the copy.
      if (MirroredLookup(g.w(), g.h(), x, y, dx, dy, &sx, &sy)) g.out.pixels[std::size_t(y) * g.w() + x] = g.src.At(sx, sy);
    }
  return std::move(g.out);
}

double Luma(QRgb p) { return fx::LumaBGR(qRed(p), qGreen(p), qBlue(p)); }

// COLORREF keeps red in the low byte, green in the next and blue in the third; 0x0000FF gives pure
// red.
QRgb FromColorRef(COLORREF c) { return qRgb(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255)); }

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

}  // namespace

bool MirroredLookup(int width, int height, int x, int y, int dx, int dy, int* sx, int* sy) {
  return fx::SprayMirrorFallback(x, y, dx, dy, width, height, *sx, *sy);
}

PreviewImage PreviewSprayUniform(const PreviewImage& region, int a) {
  crt::Generator rand(0);
  // Offsets lie in −h .. a − 1 − h; for a = 10 that is −5..4. Two draws are made per pixel, with
  // the first giving dy, so the draw order fixes the pattern.
  const int h = a / 2;
  return Displace(region, [&](int, int, int* dx, int* dy) {
    const int r1 = rand(), r2 = rand();
    *dy = r1 % a - h;
    *dx = r2 % a - h;
    return true;
  });
}

PreviewImage PreviewSprayHorizontal(const PreviewImage& region, int a) {
  crt::Generator rand(0);
  return Displace(region, [&](int, int, int* dx, int* dy) {
    *dy = 0;
    *dx = rand() % a - a / 2;
    return true;
  });
}

PreviewImage PreviewSprayVertical(const PreviewImage& region, int a) {
  crt::Generator rand(0);
  return Displace(region, [&](int, int, int* dx, int* dy) {
    *dy = rand() % a - a / 2;
    *dx = 0;
    return true;
  });
}

PreviewImage PreviewSprayRisingRight(const PreviewImage& region, int a) {
  crt::Generator rand(0);
  return Displace(region, [&](int, int, int* dx, int* dy) {
    // One draw moves both axes by the same amount with opposite signs, which is a shift along one
    // diagonal.
    const int t = rand() % a - a / 2;
    *dy = t;
    *dx = -t;
    return true;
  });
}

PreviewImage PreviewSprayRisingLeft(const PreviewImage& region, int a) {
  crt::Generator rand(0);
  return Displace(region, [&](int, int, int* dx, int* dy) {
    const int t = rand() % a - a / 2;
    *dy = t;
    *dx = t;
    return true;
  });
}

PreviewImage PreviewSprayAngle(const PreviewImage& region, int a, int angle) {
  crt::Generator rand(0);
  // For |t| < 1 (angles under 45° either way), x gets the full r and y follows the slope.
  // Otherwise y gets r and x follows 1/t, which tends to 0 near ±90°.
  const double t = std::tan(-angle * kPi * kDegree);
  return Displace(region, [&](int, int, int* dx, int* dy) {
    const int r = rand() % a - a / 2;
    if (std::fabs(t) < 1) {
      *dx = r;
      *dy = int(r * t);
    } else {
      *dy = r;
      *dx = int((1 / t) * r);
    }
    return true;
  });
}

PreviewImage PreviewSprayWhite(const PreviewImage& region, int a) {
  Grid g(region);
  crt::Generator rand(0);
  const int h = a / 2;
  for (int y = 0; y < g.h(); ++y)
    for (int x = 0; x < g.w(); ++x) {
      // Three draws happen for every pixel, the white ones included, so the sequence advances
      // evenly.
      const int r1 = rand(), r2 = rand(), r3 = rand();
      QRgb& out = g.out.pixels[std::size_t(y) * g.w() + x];
      if (r3 % 2 == 0) {
        out = kWhite;
        continue;
      }
      int sx, sy;
      if (MirroredLookup(g.w(), g.h(), x, y, r2 % a - h, r1 % a - h, &sx, &sy)) out = g.src.At(sx, sy);
    }
  return std::move(g.out);
}

PreviewImage PreviewGlassCutBoth(const PreviewImage& region, int a) {
  return Displace(region, [&](int x, int y, int* dx, int* dy) {
    *dy = int(a * std::sin(double(y)));
    *dx = int(a * std::sin(double(x)));
    return true;
  });
}

PreviewImage PreviewGlassCutHorizontal(const PreviewImage& region, int a) {
  return Displace(region, [&](int, int y, int* dx, int* dy) {
    *dy = int(a * std::sin(double(y)));
    *dx = 0;
    return true;
  });
}

PreviewImage PreviewGlassCutVertical(const PreviewImage& region, int a) {
  return Displace(region, [&](int x, int, int* dx, int* dy) {
    *dy = 0;
    *dx = int(a * std::sin(double(x)));
    return true;
  });
}

PreviewImage PreviewGlassBlock(const PreviewImage& region, int a) {
  crt::Generator rand(0);
  return Displace(region, [&](int x, int y, int* dx, int* dy) {
    // my cycles with the row: y = 0 gives 2 when a > 2, and y = a − 1 gives 1. r1 − r1/2 is never
    // negative; for example r1 = 5 gives 3.
    const int my = (y + 1) % a + 1;
    const int r1 = rand() % my;
    *dy = r1 - r1 / 2;
    const int mx = (x + 1) % a + 1;
    const int r2 = rand() % mx;
    *dx = r2 - r2 / 2;
    return true;
  });
}

namespace {

// The sand family: outcome(P, Q, found) gives the pixel from its own value
// P and the displaced pixel Q (found false when no position was inside).
template <class Outcome>
PreviewImage Sand(const PreviewImage& region, int a, bool mirrored, Outcome outcome) {
  Grid g(region);
  crt::Generator rand(0);
  const int h = a / 2;
  for (int y = 0; y < g.h(); ++y)
    for (int x = 0; x < g.w(); ++x) {
      const int r1 = rand(), r2 = rand();
      const int dy = r1 % a - h, dx = r2 % a - h;
      // Starts as the plain displacement so that the unmirrored test on the outline path checks
      // that position.
      int sx = x + dx, sy = y + dy;
      bool found;
      if (mirrored)
        found = MirroredLookup(g.w(), g.h(), x, y, dx, dy, &sx, &sy);
      else
        found = sx >= 0 && sx < g.w() && sy >= 0 && sy < g.h();
      const QRgb p = g.src.At(x, y);
      // A pixel with no inside position passes its own value as Q, so the outcome still gets a
      // valid pixel.
      g.out.pixels[std::size_t(y) * g.w() + x] = outcome(p, found ? g.src.At(sx, sy) : p, found);
    }
  return std::move(g.out);
}

}  // namespace

PreviewImage PreviewSand(const PreviewImage& region, int a) {
  return Sand(region, a, true, [](QRgb p, QRgb q, bool found) {
    if (!found) return p;
    // Keeps the displaced pixel only when it is brighter, and paints white otherwise.
    return Luma(q) > Luma(p) ? q : kWhite;
  });
}

PreviewImage PreviewSandMonoWhite(const PreviewImage& region, int a, COLORREF color) {
  const QRgb c = FromColorRef(color);
  return Sand(region, a, true, [c](QRgb p, QRgb q, bool found) {
    if (!found) return kWhite;
    return Luma(q) > Luma(p) ? c : kWhite;
  });
}

PreviewImage PreviewSandMonoBlack(const PreviewImage& region, int a, COLORREF color) {
  const QRgb c = FromColorRef(color);
  return Sand(region, a, true, [c](QRgb p, QRgb q, bool found) {
    if (!found) return kBlack;
    return Luma(q) > Luma(p) ? kBlack : c;
  });
}

PreviewImage PreviewSprayOutline(const PreviewImage& region, int a, int s) {
  return Sand(region, a, false, [s](QRgb p, QRgb q, bool found) {
    if (!found) return kWhite;
    // Shows q only when it is darker than p by more than s. With s = 10, a p of luma 100 and a q
    // of 85 shows q, while a q of 95 gives white.
    return Luma(q) + s >= Luma(p) ? kWhite : q;
  });
}

namespace {

// Runs along lines of length n; lines 0, band, 2·band, … of `across`; each
// run fills the same positions of the band's lines with one pixel of the
// band's first line. at(p, t) maps (position, line) to the region.
template <class At>
PreviewImage Runs(const PreviewImage& region, int a, int band, int n, int across, At at) {
  if (a < 2) a = 2;  // runs below 2 long never advance along the line
  PreviewImage out = region;
  crt::Generator rand(0);
  auto fill = [&](int from, int to, int b, int pick) {
    int px, py;
    at(pick, b, &px, &py);
    const QRgb v = region.At(px, py);
    // The run's end is capped at n and the band at across, so the last run and band may be short.
    for (int p = from; p < to && p < n; ++p)
      for (int t = b; t < b + band && t < across; ++t) {
        int x, y;
        at(p, t, &x, &y);
        out.pixels[std::size_t(y) * out.width + x] = v;
      }
  };
  for (int b = 0; b < across; b += band) {
    int c = 0;
    while (c < n) {
      // len lies in 0..a − 1. A zero length leaves c unchanged and draws again.
      const int len = rand() % a;
      // The first run of a line takes its pixel from a random position 0..len. Later runs take the
      // pixel at their own start, c.
      if (c == 0) {
        const int e = rand() % (len + 1);
        if (e < n) fill(0, len, b, e);
      } else {
        fill(c, c + len, b, c);
      }
      c += len;
    }
  }
  return out;
}

void RowAt(int p, int t, int* x, int* y) { *x = p, *y = t; }
void ColumnAt(int p, int t, int* x, int* y) { *x = t, *y = p; }

}  // namespace

PreviewImage PreviewLineHorizontal(const PreviewImage& region, int a) {
  return Runs(region, a, 1, region.width, region.height, RowAt);
}

PreviewImage PreviewLineVertical(const PreviewImage& region, int a) {
  return Runs(region, a, 1, region.height, region.width, ColumnAt);
}

PreviewImage PreviewRandomHorizontal(const PreviewImage& region, int a, int b) {
  // A band thickness below 1 is taken as 1, so the band loop always advances.
  return Runs(region, a, b < 1 ? 1 : b, region.width, region.height, RowAt);
}

PreviewImage PreviewRandomVertical(const PreviewImage& region, int a, int b) {
  return Runs(region, a, b < 1 ? 1 : b, region.height, region.width, ColumnAt);
}

PreviewImage PreviewNoiseFullColor(const PreviewImage& region, int a) {
  PreviewImage out = region;
  crt::Generator rand(0);
  int s = a;
  for (QRgb& p : out.pixels) {
    int ch[3] = {qBlue(p), qGreen(p), qRed(p)};
    for (int& c : ch) {
      // The sign flips when rand() % a is odd and carries over to the next channel and pixel. With
      // a = 1 it never flips, so every channel gains 1.
      if (rand() % a % 2 != 0) s = -s;
      c = ClampByte(c + s);
    }
    p = qRgb(ch[2], ch[1], ch[0]);
  }
  return out;
}

PreviewImage PreviewNoiseFullGray(const PreviewImage& region, int a) {
  PreviewImage out = region;
  crt::Generator rand(0);
  int s = a;
  for (QRgb& p : out.pixels) {
    if (rand() % a % 2 != 0) s = -s;
    p = qRgb(ClampByte(qRed(p) + s), ClampByte(qGreen(p) + s), ClampByte(qBlue(p) + s));
  }
  return out;
}

namespace {

double EdgeBrightness(QRgb p) { return 0.11 * qBlue(p) + 0.59 * qGreen(p) + 0.33 * qRed(p); }

// op(P, N) for every pixel with a neighbour one row up and one column right.
template <class Op>
PreviewImage Edges(const PreviewImage& region, Op op) {
  PreviewImage out = region;
  // Starting at row 1 and stopping before the last column keeps the neighbour (x + 1, y − 1)
  // inside.
  for (int y = 1; y < region.height; ++y)
    for (int x = 0; x + 1 < region.width; ++x)
      out.pixels[std::size_t(y) * region.width + x] = op(region.At(x, y), region.At(x + 1, y - 1));
  return out;
}

}  // namespace

PreviewImage PreviewEdgeShaded(const PreviewImage& region, int t, int k) {
  return Edges(region, [t, k](QRgb p, QRgb n) {
    const double bp = EdgeBrightness(p), bn = EdgeBrightness(n);
    // Below the threshold the pixel is unchanged. Otherwise the darker of the two pixels, shifted
    // by k on every channel, is written.
    if (!(std::fabs(bp - bn) >= t)) return p;
    const QRgb d = bp > bn ? n : p;
    return qRgb(ClampByte(qRed(d) + k), ClampByte(qGreen(d) + k), ClampByte(qBlue(d) + k));
  });
}

PreviewImage PreviewEdgeGivenColor(const PreviewImage& region, int t, COLORREF color) {
  const QRgb c = FromColorRef(color);
  return Edges(region, [t, c](QRgb p, QRgb n) {
    return std::fabs(EdgeBrightness(p) - EdgeBrightness(n)) >= t ? c : p;
  });
}

PreviewImage PreviewEdgeInColor(const PreviewImage& region, int t) {
  return Edges(region, [t](QRgb p, QRgb n) {
    // Compares channels by XOR, not by difference: 100 ^ 96 is 4, so with t = 10 that channel
    // gives white. A pixel is kept only when all three XORs reach t.
    if ((qBlue(p) ^ qBlue(n)) < t || (qGreen(p) ^ qGreen(n)) < t || (qRed(p) ^ qRed(n)) < t) return kWhite;
    return p;
  });
}

PreviewImage PreviewSprayMode(int mode, const PreviewImage& region, int value1, int value2, COLORREF color) {
  // a is floored at 1 so the % a in the random filters never divides by zero. Modes 18, 19 and 27
  // take value1 unchanged as their threshold.
  const int a = value1 < 1 ? 1 : value1;
  switch (mode) {
    case 0: return PreviewSprayUniform(region, a);
    case 1: return PreviewGlassCutBoth(region, a);
    case 2: return PreviewGlassBlock(region, a);
    case 3: return PreviewSand(region, a);
    case 4: return PreviewSprayHorizontal(region, a);
    case 5: return PreviewSprayVertical(region, a);
    case 6: return PreviewSprayRisingRight(region, a);
    case 7: return PreviewSprayRisingLeft(region, a);
    case 8: return PreviewSprayAngle(region, a, value2);
    case 9: return PreviewLineHorizontal(region, a);
    case 10: return PreviewLineVertical(region, a);
    case 11: return PreviewOilPaint(region, a, value2);
    case 12: return PreviewRandomHorizontal(region, a, value2);
    case 13: return PreviewRandomVertical(region, a, value2);
    case 14: return PreviewGlassCutHorizontal(region, a);
    case 15: return PreviewGlassCutVertical(region, a);
    case 16: return PreviewNoiseFullColor(region, a);
    case 17: return PreviewNoiseFullGray(region, a);
    case 18: return PreviewEdgeShaded(region, value1, value2);
    case 19: return PreviewEdgeGivenColor(region, value1, color);
    case 20: return PreviewSandMonoWhite(region, a, color);
    case 21: return PreviewSandMonoBlack(region, a, color);
    case 22: return PreviewPearl(region, a);
    case 23: return PreviewHaze(region, a);
    case 24: return PreviewDull(region, a);
    case 25: return PreviewSoftGlow(region, a);
    case 26: return PreviewSprayOutline(region, a, value2);
    case 27: return PreviewEdgeInColor(region, value1);
    case 28: return PreviewSprayWhite(region, a);
    default: return region;
  }
}

}  // namespace zv
