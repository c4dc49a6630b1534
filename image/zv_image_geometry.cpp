// Mirrorings and turns: the result takes every pixel of the source from a
// mirrored or turned position. Rows of the result are walked from the bottom
// up, columns left to right; padding bytes of the result are left alone.
#include <cstring>
#include <optional>
#include <utility>

#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

enum class Pace { kRowStep, kPumpWithDisabledWindow };

// Result pixel (i, j) := source pixel map(i, j) -> (row, column). turn swaps
// width and height; the result is then reallocated, otherwise only allocated
// when absent.
template <class Map>
void Remap(CZvImage& image, bool turn, Pace pace, Map map) {
  if (!image.sourcePixels) return;
  const int oldStride = image.Stride();
  const BYTE* src = image.sourcePixels;
  if (turn) {
    // The turned result is had before the picture changes size.
    CZvImage::OwnedBuffer turned = CZvImage::NewBuffer(std::size_t(CZvImage::StrideFor(image.height)) * image.width);
    std::swap(image.width, image.height);
    CZvImage::FreeBuffer(image.resultPixels);
    image.resultPixels = turned.release();
  }
  if (!image.resultPixels) image.resultPixels = image.AllocBuffer();
  const int stride = image.Stride();
  const int w = image.width;
  const int h = image.height;
  for (int i = 0; i < h; ++i) {
    std::optional<zv::RowStep> rowStep;
    std::optional<zv::PumpWithDisabledWindow> pump;
    if (pace == Pace::kRowStep)
      rowStep.emplace();
    else
      pump.emplace();
    BYTE* out = image.resultPixels + std::size_t(i) * stride;
    for (int j = 0; j < w; ++j, out += 3) {
      const auto [row, col] = map(i, j);
      std::memcpy(out, src + std::size_t(row) * oldStride + std::size_t(col) * 3, 3);
    }
  }
}

// Old width and height, read before a turn swaps them.
struct Size {
  int w, h;
};

struct Pos {
  int row, col;
};

void TurnClockwise(CZvImage& image, Pace pace) {
  const Size s{image.width, image.height};
  Remap(image, true, pace, [s](int i, int j) { return Pos{j, s.w - 1 - i}; });
}

void TurnCounterclockwise(CZvImage& image, Pace pace) {
  const Size s{image.width, image.height};
  Remap(image, true, pace, [s](int i, int j) { return Pos{s.h - 1 - j, i}; });
}

void TurnHalf(CZvImage& image, Pace pace) {
  const Size s{image.width, image.height};
  Remap(image, false, pace, [s](int i, int j) { return Pos{s.h - 1 - i, s.w - 1 - j}; });
}

}  // namespace

void CZvImage::FlipVertical() {
  const int h = height;
  Remap(*this, false, Pace::kRowStep, [h](int i, int j) { return Pos{h - 1 - i, j}; });
}

void CZvImage::FlipHorizontal() {
  const int w = width;
  Remap(*this, false, Pace::kRowStep, [w](int i, int j) { return Pos{i, w - 1 - j}; });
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
