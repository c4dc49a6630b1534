// Mirrorings and turns: the result takes every pixel of the source from a
// mirrored or turned position. Padding bytes of the result are left alone.
//
// Each result row reads one line of the source, a source row (mirrorings)
// or a source column (turns), so a row of the result is a copy from a start
// in steps of a fixed size. Bands of result rows run on all cores. A
// mirroring copies whole rows; a turn copies its band in tiles of columns,
// so that the source rows it reads down stay in the cache while the band's
// rows take their pixels.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "effects/core/parallel_rows.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

enum class Pace { kRowStep, kPumpWithDisabledWindow };

// Result rows handed to a thread at a time, and result columns per tile.
constexpr int kBandRows = 32;
constexpr int kTileColumns = 64;

// Where result row i reads: pixel j lies at byte start + j × step of the source.
struct Line {
  std::ptrdiff_t start, step;
};

// out[k] := the pixel k places before s, for k < n (a row read backwards).
void Reversed(const BYTE* s, BYTE* __restrict out, int n) {
  for (int k = 0; k < n; ++k) {
    out[3 * k] = s[-3 * k];
    out[3 * k + 1] = s[-3 * k + 1];
    out[3 * k + 2] = s[-3 * k + 2];
  }
}

// lineOf(i) gives the source line of result row i. turn swaps width and
// height; the result is then reallocated, otherwise only allocated when
// absent.
template <class LineOf>
void Remap(CZvImage& image, bool turn, Pace pace, LineOf lineOf) {
  if (!image.sourcePixels) return;
  const BYTE* src = image.sourcePixels;
  // A turned picture that needs as many bytes as the old result (as most do:
  // 4000 × 3000 and 3000 × 4000 alike) is written into that buffer, which
  // saves the system handing out fresh memory page by page; every pixel is
  // written and the padding zeroed, as in a new buffer.
  bool zeroPadding = false;
  if (turn) {
    const std::size_t before = image.BufferSize();
    const std::size_t after = std::size_t(CZvImage::StrideFor(image.height)) * std::size_t(image.width);
    if (image.resultPixels && after == before && image.resultPixels != src) {
      zeroPadding = true;
    } else {
      // The turned result is had before the picture changes size.
      CZvImage::OwnedBuffer turned = CZvImage::NewBuffer(after);
      CZvImage::FreeBuffer(image.resultPixels);
      image.resultPixels = turned.release();
    }
    std::swap(image.width, image.height);
  }
  if (!image.resultPixels) image.resultPixels = image.AllocBuffer();
  const std::size_t stride = std::size_t(image.Stride());
  const int w = image.width;
  BYTE* dst = image.resultPixels;
  const auto band = [&](int first, int end) {
    if (zeroPadding)
      for (int i = first; i < end; ++i) std::memset(dst + std::size_t(i) * stride + std::size_t(w) * 3, 0, stride - std::size_t(w) * 3);
    if (first < end && (lineOf(first).step == 3 || lineOf(first).step == -3)) {
      // Mirrorings read their source row forwards or backwards: whole rows.
      for (int i = first; i < end; ++i) {
        const Line line = lineOf(i);
        BYTE* out = dst + std::size_t(i) * stride;
        if (line.step == 3)
          std::memcpy(out, src + line.start, std::size_t(w) * 3);
        else
          Reversed(src + line.start, out, w);
      }
      return;
    }
    // Turns read down source columns: tiles of columns, so that the source
    // rows the band's rows read stay in the cache from one row to the next.
    for (int j0 = 0; j0 < w; j0 += kTileColumns) {
      const int j1 = std::min(w, j0 + kTileColumns);
      for (int i = first; i < end; ++i) {
        const Line line = lineOf(i);
        const BYTE* s = src + line.start + std::ptrdiff_t(j0) * line.step;
        BYTE* out = dst + std::size_t(i) * stride + std::size_t(j0) * 3;
        for (int j = j0; j < j1; ++j, s += line.step, out += 3) {
          out[0] = s[0];
          out[1] = s[1];
          out[2] = s[2];
        }
      }
    }
  };
  if (pace == Pace::kRowStep)
    zv::fx::ParallelBandsStepped(image.height, kBandRows, 1, band);
  else
    zv::fx::ParallelBandsPaced(image.height, kBandRows, [](int) { zv::PumpWithDisabledWindow pump; }, band);
}

// The source's size and row length, read before a turn changes the picture.
struct Source {
  int w, h;
  std::ptrdiff_t stride;
  explicit Source(const CZvImage& image) : w(image.width), h(image.height), stride(image.Stride()) {}
  std::ptrdiff_t At(int row, int col) const { return row * stride + std::ptrdiff_t(col) * 3; }
};

// Result (i, j) := source (j, W − 1 − i): row i reads column W − 1 − i upward.
void TurnClockwise(CZvImage& image, Pace pace) {
  const Source s(image);
  Remap(image, true, pace, [s](int i) { return Line{s.At(0, s.w - 1 - i), s.stride}; });
}

// Result (i, j) := source (H − 1 − j, i): row i reads column i downward.
void TurnCounterclockwise(CZvImage& image, Pace pace) {
  const Source s(image);
  Remap(image, true, pace, [s](int i) { return Line{s.At(s.h - 1, i), -s.stride}; });
}

// Result (i, j) := source (H − 1 − i, W − 1 − j).
void TurnHalf(CZvImage& image, Pace pace) {
  const Source s(image);
  Remap(image, false, pace, [s](int i) { return Line{s.At(s.h - 1 - i, s.w - 1), -3}; });
}

}  // namespace

void CZvImage::FlipVertical() {
  const Source s(*this);
  Remap(*this, false, Pace::kRowStep, [s](int i) { return Line{s.At(s.h - 1 - i, 0), 3}; });
}

void CZvImage::FlipHorizontal() {
  const Source s(*this);
  Remap(*this, false, Pace::kRowStep, [s](int i) { return Line{s.At(i, s.w - 1), -3}; });
}

void CZvImage::FlipBoth() { TurnHalf(*this, Pace::kRowStep); }

void CZvImage::Rotate90Clockwise() { TurnClockwise(*this, Pace::kRowStep); }

void CZvImage::Rotate90Counterclockwise() { TurnCounterclockwise(*this, Pace::kRowStep); }

void CZvImage::Rotate180() { TurnHalf(*this, Pace::kRowStep); }

void CZvImage::TurnRight90() {
  CopyResultToSource();
  TurnClockwise(*this, Pace::kPumpWithDisabledWindow);
}

void CZvImage::TurnLeft90() {
  CopyResultToSource();
  TurnCounterclockwise(*this, Pace::kPumpWithDisabledWindow);
}

void CZvImage::Turn180() {
  CopyResultToSource();
  TurnHalf(*this, Pace::kPumpWithDisabledWindow);
}
