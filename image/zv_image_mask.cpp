// Masks: uniform grey, inversion, ramps, linear and circular gradients and
// region masks, in replacing and merging forms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "image/zv_image.h"
#include "platform/polygon_region.h"

namespace {

// Writes grey into the three bytes of pixels x0..x1 − 1 of one row.
void FillGrey(BYTE* row, int x0, int x1, BYTE grey) {
  std::memset(row + std::size_t(x0) * 3, grey, std::size_t(x1 - x0) * 3);
}

// The ramp value of position p: grey1 at and beyond p1 (away from p2),
// grey2 at and beyond p2, truncated linear steps between.
int RampValue(int p, int p1, int p2, BYTE grey1, BYTE grey2, double slope) {
  const bool past1 = p1 < p2 ? p < p1 : p > p1;
  const bool past2 = p1 < p2 ? p > p2 : p < p2;
  if (past1) return grey1;
  if (past2) return grey2;
  return zv::ClampByte(grey1 + slope * double(p - p1));
}

// Every byte of target (padding included) becomes the smaller of itself and
// the byte of other.
void KeepSmaller(BYTE* target, const BYTE* other, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) target[i] = std::min(target[i], other[i]);
}

// A new mask replaces the old one only once it is made: without memory for
// it the old mask stays.
void TakeMask(CZvImage& image, CZvImage::OwnedBuffer mask) {
  CZvImage::FreeBuffer(image.maskPixels);
  image.maskPixels = mask.release();
  image.maskChanged = 1;
}

}  // namespace

void CZvImage::FillMask(BYTE grey) {
  OwnedBuffer mask = NewBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y) FillGrey(mask.get() + std::size_t(y) * stride, 0, width, grey);
  TakeMask(*this, std::move(mask));
}

void CZvImage::InvertMask() {
  if (!maskPixels) return;
  const int stride = Stride();
  const int rowBytes = width * 3;
  for (int y = 0; y < height; ++y) {
    BYTE* p = maskPixels + std::size_t(y) * stride;
    for (int b = 0; b < rowBytes; ++b) p[b] = BYTE(255 - p[b]);
  }
  maskChanged = 1;
}

void CZvImage::MaskRampRows(int row1, int row2, BYTE grey1, BYTE grey2) {
  if (row1 == row2) return;
  OwnedBuffer mask = NewBuffer();
  const double slope = double(grey2 - grey1) / double(row2 - row1);
  const int stride = Stride();
  for (int y = 0; y < height; ++y)
    FillGrey(mask.get() + std::size_t(y) * stride, 0, width, BYTE(RampValue(y, row1, row2, grey1, grey2, slope)));
  TakeMask(*this, std::move(mask));
}

void CZvImage::MaskRampColumns(int col1, int col2, BYTE grey1, BYTE grey2) {
  if (col1 == col2) return;
  OwnedBuffer mask = NewBuffer();
  if (height > 0) {
    // Every row is the same: build row 0 and copy it upward.
    BYTE* const m = mask.get();
    const double slope = double(grey2 - grey1) / double(col2 - col1);
    for (int x = 0; x < width; ++x) FillGrey(m, x, x + 1, BYTE(RampValue(x, col1, col2, grey1, grey2, slope)));
    const int stride = Stride();
    for (int y = 1; y < height; ++y) std::memcpy(m + std::size_t(y) * stride, m, std::size_t(width) * 3);
  }
  TakeMask(*this, std::move(mask));
}

void CZvImage::MaskLinearGradient(int x1, int y1, int x2, int y2, BYTE grey1, BYTE grey2) {
  if (x1 == x2) {
    if (y1 != y2) MaskRampRows(y1, y2, grey1, grey2);
    return;
  }
  if (y1 == y2) {
    MaskRampColumns(x1, x2, grey1, grey2);
    return;
  }
  const int lo = std::min(grey1, grey2);
  const int hi = std::max(grey1, grey2);
  const bool firstIsLow = grey2 >= grey1;
  const std::int64_t lx = firstIsLow ? x1 : x2, ly = firstIsLow ? y1 : y2;
  const std::int64_t hx = firstIsLow ? x2 : x1, hy = firstIsLow ? y2 : y1;
  const std::int64_t ux = hx - lx, uy = hy - ly;
  const std::int64_t lengthSq = ux * ux + uy * uy;
  const double length = std::sqrt(double(lengthSq));

  OwnedBuffer mask = NewBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    BYTE* row = mask.get() + std::size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      // The projection onto the drag, exact in integers: <= 0 is on or
      // beyond the low line, >= length² on or beyond the high line.
      const std::int64_t dot = (x - lx) * ux + (y - ly) * uy;
      int v;
      if (dot <= 0) {
        v = lo;
      } else if (dot >= lengthSq) {
        v = hi;
      } else {
        const double distance = double(dot) / length;
        v = zv::ClampByte(std::clamp(lo + (hi - lo) * distance / length, double(lo), double(hi)));
      }
      FillGrey(row, x, x + 1, BYTE(v));
    }
  }
  TakeMask(*this, std::move(mask));
}

namespace {

// The circular gradient into buf (zero-filled, stride × height).
void CircularGradient(BYTE* buf, int width, int height, int stride, int x1, int y1, int x2, int y2, BYTE grey1,
                      BYTE grey2) {
  const double dx12 = double(x1) - double(x2), dy12 = double(y1) - double(y2);
  const double radius = std::sqrt(dx12 * dx12 + dy12 * dy12);
  const double step = double(grey2 - grey1) / radius;
  const double low = std::min(grey1, grey2), high = std::max(grey1, grey2);
  std::vector<double> dxSq(std::size_t(std::max(width, 0)));
  for (int x = 0; x < width; ++x) {
    const double dx = double(x) - double(x1);
    dxSq[x] = dx * dx;
  }
  for (int y = 0; y < height; ++y) {
    const double dy = double(y) - double(y1);
    const double dySq = dy * dy;
    BYTE* row = buf + std::size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      const double d = std::sqrt(dySq + dxSq[x]);
      const double v = std::clamp(grey1 + step * d, low, high);
      FillGrey(row, x, x + 1, BYTE(zv::ClampByte(v)));
    }
  }
}

// 255 everywhere (padding included), 0 on the pixels of the region, whose
// rows count from the top of the picture.
void RegionMask(BYTE* buf, std::size_t size, int width, int height, int stride, const zv::PolygonRegion& region) {
  std::memset(buf, 255, size);
  region.ForEachSpan([&](int y, int x0, int x1) {
    if (y < 0 || y >= height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (x0 < x1) FillGrey(buf + std::size_t(height - 1 - y) * stride, x0, x1, 0);
  });
}

}  // namespace

void CZvImage::MaskCircularGradient(int x1, int y1, int x2, int y2, BYTE grey1, BYTE grey2) {
  if (x1 == x2 && y1 == y2) return;
  OwnedBuffer mask = NewBuffer();
  CircularGradient(mask.get(), width, height, Stride(), x1, y1, x2, y2, grey1, grey2);
  TakeMask(*this, std::move(mask));
}

void CZvImage::MergeMaskCircularGradient(int x1, int y1, int x2, int y2, BYTE grey1, BYTE grey2) {
  if (!maskPixels) {
    MaskCircularGradient(x1, y1, x2, y2, grey1, grey2);
    return;
  }
  if (x1 == x2 && y1 == y2) return;
  const OwnedBuffer scratch = NewBuffer();
  CircularGradient(scratch.get(), width, height, Stride(), x1, y1, x2, y2, grey1, grey2);
  KeepSmaller(maskPixels, scratch.get(), BufferSize());
  maskChanged = 1;
}

void CZvImage::MaskFromRegion(const zv::PolygonRegion& region) {
  OwnedBuffer mask = NewBuffer();
  RegionMask(mask.get(), BufferSize(), width, height, Stride(), region);
  TakeMask(*this, std::move(mask));
}

void CZvImage::MergeMaskFromRegion(const zv::PolygonRegion& region) {
  if (!maskPixels) {
    MaskFromRegion(region);
    return;
  }
  const OwnedBuffer scratch = NewBuffer();
  RegionMask(scratch.get(), BufferSize(), width, height, Stride(), region);
  KeepSmaller(maskPixels, scratch.get(), BufferSize());
  maskChanged = 1;
}
