// Construction, buffers, composition, whole-buffer copies, fills and merges.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "image/huge_pages.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

CZvImage::CZvImage() { Init(); }

// Only the source is filled and the result stays absent; each row's padding bytes keep the zero
// that AllocBuffer gives.
CZvImage::CZvImage(int w, int h, BYTE red, BYTE green, BYTE blue) {
  Init();
  width = w;
  height = h;
  bytesPerPixel = 3;
  sourcePixels = AllocBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    BYTE* p = sourcePixels + std::size_t(y) * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = blue;
      p[1] = green;
      p[2] = red;
    }
  }
}

// FreeBuffer nulls each pointer it frees.
CZvImage::~CZvImage() {
  FreeBuffer(maskPixels);
  FreeBuffer(sourcePixels);
  FreeDib();
  FreeBuffer(resultPixels);
  FreeBuffer(overPixels);
  FreeBlockArrays();
}

// Sets every member to empty without freeing anything, so it suits only a picture that holds no
// buffers, as in the constructors.
void CZvImage::Init() {
  resultPixels = sourcePixels = overPixels = maskPixels = nullptr;
  blockMeanR = blockMeanG = blockMeanB = nullptr;
  blockHue = blockSaturation = blockBrightness = nullptr;
  dibHandle = nullptr;
  maskChanged = overChanged = 0;
  width = height = 0;
  bytesPerPixel = 0;
}

// Example: width 5 gives stride (15 + 3) & ~3 = 16, and with height 2 the size is 32 bytes; a side
// of 0 or less gives 0.
std::size_t CZvImage::BufferSize() const {
  if (width <= 0 || height <= 0) return 0;
  return std::size_t(Stride()) * std::size_t(height);
}

BYTE* CZvImage::AllocBuffer() const { return AllocBuffer(BufferSize()); }

// AdviseHugePages gets the requested size, which is 0 for an empty picture, even though one byte
// is allocated.
BYTE* CZvImage::AllocBuffer(std::size_t size) {
  // Never a null pointer for an empty picture: "present" and "absent" stay distinct.
  BYTE* buffer = static_cast<BYTE*>(std::calloc(std::max<std::size_t>(size, 1), 1));
  zv::AdviseHugePages(buffer, size);
  return buffer;
}

// Takes the pointer by reference so that it ends up null, which makes a second call harmless.
void CZvImage::FreeBuffer(BYTE*& buffer) {
  std::free(buffer);
  buffer = nullptr;
}

void CZvImage::FreeBlockArrays() {
  for (double** p : {&blockMeanR, &blockMeanG, &blockMeanB, &blockHue, &blockSaturation, &blockBrightness}) {
    std::free(*p);
    *p = nullptr;
  }
}

void CZvImage::FreeDib() {
  IK5FreeMemory(dibHandle);
  dibHandle = nullptr;
}

// Only the width × 3 pixel bytes of each row are mixed, so padding keeps whatever it held.
// Example: source 200, overlay 100, mask 51 gives (200 × 204 + 100 × 51) / 255 = 180. The division
// truncates, and mask 0 or 255 gives exactly the source or the overlay.
void CZvImage::Compose() {
  if (!sourcePixels || !overPixels || !maskPixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  const int stride = Stride();
  const int rowBytes = width * 3;
  for (int y = 0; y < height; ++y) {
    zv::StepOnly();
    const std::size_t row = std::size_t(y) * stride;
    const BYTE* s = sourcePixels + row;
    const BYTE* o = overPixels + row;
    const BYTE* m = maskPixels + row;
    BYTE* r = resultPixels + row;
    for (int b = 0; b < rowBytes; ++b) r[b] = BYTE((s[b] * (255 - m[b]) + o[b] * m[b]) / 255);
  }
}

// If a buffer is missing, the flags stay set, so the picture composes once all three buffers
// exist.
void CZvImage::RecomposeIfChanged() {
  if ((maskChanged || overChanged) && maskPixels && sourcePixels && overPixels) {
    Compose();
    maskChanged = 0;
    overChanged = 0;
  }
}

namespace {
// Frees target, allocates a fresh one of the picture's size and copies from.
void Reallocate(const CZvImage& image, BYTE*& target, const BYTE* from) {
  // The target is freed before it is copied into, so target and from must be different buffers.
  // Both must also have the picture's current size, since the copy uses BufferSize().
  CZvImage::FreeBuffer(target);
  target = image.AllocBuffer();
  std::memcpy(target, from, image.BufferSize());
}
}  // namespace

void CZvImage::CopyResultToSource() {
  if (resultPixels) Reallocate(*this, sourcePixels, resultPixels);
}

// Returns the new result buffer, or null when there is no source.
BYTE* CZvImage::CopySourceToResult() {
  if (!sourcePixels) return nullptr;
  Reallocate(*this, resultPixels, sourcePixels);
  return resultPixels;
}

// An existing overlay is reused in place rather than reallocated, so it must already have the
// picture's size.
void CZvImage::CopySourceToOverlay() {
  if (!sourcePixels) return;
  if (!overPixels) overPixels = AllocBuffer();
  std::memcpy(overPixels, sourcePixels, BufferSize());
}

void CZvImage::CopyOverlayToSource() {
  if (overPixels) Reallocate(*this, sourcePixels, overPixels);
}

void CZvImage::CopyOverlayToResult() {
  if (overPixels) Reallocate(*this, resultPixels, overPixels);
}

void CZvImage::CopyResultToOverlay() {
  if (resultPixels) Reallocate(*this, overPixels, resultPixels);
}

void CZvImage::CopyResultToMask() {
  if (resultPixels) Reallocate(*this, maskPixels, resultPixels);
}

void CZvImage::FreeSource() { FreeBuffer(sourcePixels); }
void CZvImage::FreeOverlay() { FreeBuffer(overPixels); }
void CZvImage::FreeMask() { FreeBuffer(maskPixels); }

namespace {
// Pictures are 24-bit whatever bytesPerPixel says (a picture that only had a
// snapshot loaded into it may still carry the 0 of a fresh one).
void FillRow(BYTE* row, int width, BYTE b0, BYTE b1, BYTE b2) {
  for (int x = 0; x < width; ++x, row += 3) {
    row[0] = b0;
    row[1] = b1;
    row[2] = b2;
  }
}
}  // namespace

// Each channel is cast to BYTE, so values outside 0..255 wrap: 256 gives 0.
void CZvImage::FillResult(int red, int green, int blue) {
  if (!resultPixels) resultPixels = AllocBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    zv::RowStep step;
    FillRow(resultPixels + std::size_t(y) * stride, width, BYTE(blue), BYTE(green), BYTE(red));
  }
}

// Does nothing unless a result exists. The source is always rebuilt fresh, with zero padding.
void CZvImage::FillSource(BYTE blue, BYTE green, BYTE red) {
  if (!resultPixels) return;
  FreeBuffer(sourcePixels);
  sourcePixels = AllocBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y)
    FillRow(sourcePixels + std::size_t(y) * stride, width, blue, green, red);
}

// The current result is saved to the source first, so the picture before the fill stays available
// there.
void CZvImage::FillColor(COLORREF color) {
  CopyResultToSource();
  if (!resultPixels) resultPixels = AllocBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    zv::PumpWithDisabledWindow step;
    FillRow(resultPixels + std::size_t(y) * stride, width, BYTE(GetBValue(color)),
            BYTE(GetGValue(color)), BYTE(GetRValue(color)));
  }
}

// Keeps the larger byte of overlay and source. A freshly allocated overlay is zero, so it simply
// becomes a copy of the source.
void CZvImage::LightenIntoOverlay() {
  if (!overPixels) overPixels = AllocBuffer();
  if (sourcePixels) {
    const int stride = Stride();
    const int rowBytes = width * 3;
    for (int y = 0; y < height; ++y) {
      zv::RowStep step;
      BYTE* o = overPixels + std::size_t(y) * stride;
      const BYTE* s = sourcePixels + std::size_t(y) * stride;
      for (int b = 0; b < rowBytes; ++b) o[b] = std::max(o[b], s[b]);
    }
  }
  // Set even when there is no source, so the next draw recomposes.
  overChanged = 1;
}

CRect& CZvImage::GetImageRect(CRect& rect) const {
  rect = CRect{0, 0, width, height};
  return rect;
}
