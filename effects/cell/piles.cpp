// Piles, random tiles and line streaks, told once along rows: a band of rows
// shares one pattern of runs; each run is painted from one pixel of the
// band's first row (streaks, piles) or from each pixel's own (brightness
// piles). The column members are the same with rows and columns exchanged.
//
// The first run of a band is special: its draw is followed by a second one
// (also for a run of length 0, which paints nothing and is drawn again at the
// same place), giving the column its colour comes from (streaks) or the
// offset D its ramp starts at (piles).
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"
#include "platform/crt_rand.h"
#include "platform/row_step.h"

namespace {

using zv::fx::PixelView;

enum class Kind { Streak, Pile, BrightPile };

struct Pile {
  Kind kind;
  bool columns;   // runs go up the columns, bands are columns
  bool backward;  // the ramp starts at the run's far end (right or top)
  double step = 0;
  bool brighten = true;
};

// Pixel a along the run of line b across the band.
struct Lines {
  PixelView view;
  bool columns;
  int Along() const { return columns ? view.height : view.width; }
  int Across() const { return columns ? view.width : view.height; }
  BYTE* At(int a, int b) const { return columns ? view.At(b, a) : view.At(a, b); }
};

BYTE Ramp(int channel, const Pile& p, int k) {
  const double ramp = p.step * k;
  return BYTE(zv::ClampByte(p.brighten ? channel + ramp : channel - ramp));
}

void Run(CZvImage& image, int maxRun, int band, const Pile& p) {
  if (maxRun < 2 || band < 1 || !image.sourcePixels) return;
  const PixelView dst = zv::fx::ResultView(image);
  if (dst.Empty()) return;
  const Lines src{zv::fx::SourceView(image), p.columns}, out{dst, p.columns};
  const int along = src.Along(), across = src.Across();
  crt::srand(0);
  for (int b0 = 0; b0 < across; b0 += band) {
    zv::RowStep step(band);
    const int b1 = band < across - b0 ? b0 + band : across;
    int a = 0;
    while (a < along) {
      const int run = crt::rand() % maxRun;
      int colourAt = a, rampFrom = 0;
      if (a == 0) {
        const int second = p.kind == Kind::Streak ? crt::rand() % (run + 1) : crt::rand() % (run / 2 + 1);
        colourAt = second;
        if (p.kind != Kind::Streak) rampFrom = second;
        // The first run is painted only from a position inside the picture.
        if (second >= along) {
          a += run;
          continue;
        }
      }
      for (int i = 0; i < run && a + i < along; ++i) {
        const int k = rampFrom + (p.backward ? run - 1 - i : i);
        for (int b = b0; b < b1; ++b) {
          BYTE* d = out.At(a + i, b);
          switch (p.kind) {
            case Kind::Streak: {
              const BYTE* c = src.At(colourAt, b0);
              d[0] = c[0], d[1] = c[1], d[2] = c[2];
              break;
            }
            case Kind::Pile: {
              const BYTE* c = src.At(colourAt, b0);
              for (int ch = 0; ch < 3; ++ch) d[ch] = Ramp(c[ch], p, k);
              break;
            }
            case Kind::BrightPile: {
              const BYTE* c = src.At(a + i, b);
              for (int ch = 0; ch < 3; ++ch) d[ch] = Ramp(c[ch], p, k);
              break;
            }
          }
        }
      }
      a += run;
    }
  }
}

}  // namespace

void CZvImage::StreakHorizontal(int maxRun, int band) { Run(*this, maxRun, band, {Kind::Streak, false, false}); }
void CZvImage::StreakVertical(int maxRun, int band) { Run(*this, maxRun, band, {Kind::Streak, true, false}); }

void CZvImage::PileRowsForward(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::Pile, false, false, step, brighten});
}
void CZvImage::PileRowsBackward(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::Pile, false, true, step, brighten});
}
void CZvImage::PileColumnsUp(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::Pile, true, false, step, brighten});
}
void CZvImage::PileColumnsDown(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::Pile, true, true, step, brighten});
}
void CZvImage::BrightPileRowsForward(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::BrightPile, false, false, step, brighten});
}
void CZvImage::BrightPileRowsBackward(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::BrightPile, false, true, step, brighten});
}
void CZvImage::BrightPileColumnsUp(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::BrightPile, true, false, step, brighten});
}
void CZvImage::BrightPileColumnsDown(int maxRun, double step, int band, bool brighten) {
  Run(*this, maxRun, band, {Kind::BrightPile, true, true, step, brighten});
}
