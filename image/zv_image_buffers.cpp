// Construction, buffers, composition, whole-buffer copies, fills and merges.
#include <algorithm>
#include <cstring>
#include <new>

#include "image/ik5_internal.h"
#include "image/picture_memory.h"
#include "image/row_bands.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

CZvImage::CZvImage() { Init(); }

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

CZvImage::~CZvImage() {
  FreeBuffer(maskPixels);
  FreeBuffer(sourcePixels);
  FreeDib();
  FreeBuffer(resultPixels);
  FreeBuffer(overPixels);
  FreeBlockArrays();
}

void CZvImage::Init() {
  resultPixels = sourcePixels = overPixels = maskPixels = nullptr;
  blockMeanR = blockMeanG = blockMeanB = nullptr;
  blockHue = blockSaturation = blockBrightness = nullptr;
  dibHandle = nullptr;
  maskChanged = overChanged = 0;
  width = height = 0;
  bytesPerPixel = 0;
}

bool CZvImage::SizeAllowed(long long w, long long h) { return ik5::SaneSize(w, h); }

std::size_t CZvImage::BufferSize() const {
  if (width <= 0 || height <= 0) return 0;
  return std::size_t(Stride()) * std::size_t(height);
}

BYTE* CZvImage::AllocBuffer() const { return AllocBuffer(BufferSize()); }

BYTE* CZvImage::AllocBuffer(std::size_t size) { return static_cast<BYTE*>(zv::AllocPictureMemory(size)); }

void CZvImage::FreeBuffer(BYTE*& buffer) {
  zv::FreePictureMemory(buffer);
  buffer = nullptr;
}

void CZvImage::FreeBlockArrays() {
  for (double** p : {&blockMeanR, &blockMeanG, &blockMeanB, &blockHue, &blockSaturation, &blockBrightness}) {
    zv::FreePictureMemory(*p);
    *p = nullptr;
  }
}

void CZvImage::FreeDib() {
  IK5FreeMemory(dibHandle);
  dibHandle = nullptr;
}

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

void CZvImage::RecomposeIfChanged() {
  if ((maskChanged || overChanged) && maskPixels && sourcePixels && overPixels) {
    // Drawing goes on with the result as it stands when there is no memory
    // for one; the flags stay, so a later drawing composes.
    try {
      Compose();
    } catch (const std::bad_alloc&) {
      return;
    }
    maskChanged = 0;
    overChanged = 0;
  }
}

namespace {
// Makes target a buffer of the picture's size: the one it is when it has
// that size already, else a new one that replaces it. Without memory for a
// new one, target stays as it was.
BYTE* Ready(const CZvImage& image, BYTE*& target) {
  const std::size_t size = image.BufferSize();
  if (!target || zv::PictureMemorySize(target) != size) {
    CZvImage::OwnedBuffer fresh = image.NewBuffer();
    CZvImage::FreeBuffer(target);
    target = fresh.release();
  }
  return target;
}

// Makes target a copy of from, a band of rows on each core for a large
// picture.
void Reallocate(const CZvImage& image, BYTE*& target, const BYTE* from) {
  BYTE* const to = Ready(image, target);
  const std::size_t stride = std::size_t(image.Stride());
  zv::ForRowBands(image.height, image.BufferSize(), {}, [&](int begin, int end) {
    std::memcpy(to + stride * std::size_t(begin), from + stride * std::size_t(begin), stride * std::size_t(end - begin));
  });
}
}  // namespace

void CZvImage::CopyResultToSource() {
  if (resultPixels) Reallocate(*this, sourcePixels, resultPixels);
}

BYTE* CZvImage::CopySourceToResult() {
  if (!sourcePixels) return nullptr;
  Reallocate(*this, resultPixels, sourcePixels);
  return resultPixels;
}

void CZvImage::CopySourceToOverlay() {
  if (sourcePixels) Reallocate(*this, overPixels, sourcePixels);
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

void CZvImage::FillResult(int red, int green, int blue) {
  if (!resultPixels) resultPixels = AllocBuffer();
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    zv::RowStep step;
    FillRow(resultPixels + std::size_t(y) * stride, width, BYTE(blue), BYTE(green), BYTE(red));
  }
}

void CZvImage::FillSource(BYTE blue, BYTE green, BYTE red) {
  if (!resultPixels) return;
  BYTE* const source = Ready(*this, sourcePixels);
  const int stride = Stride();
  const std::size_t rowBytes = std::size_t(width) * 3;
  for (int y = 0; y < height; ++y) {
    BYTE* row = source + std::size_t(y) * stride;
    FillRow(row, width, blue, green, red);
    std::memset(row + rowBytes, 0, stride - rowBytes);  // as a new buffer has them
  }
}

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
  overChanged = 1;
}

CRect& CZvImage::GetImageRect(CRect& rect) const {
  rect = CRect{0, 0, width, height};
  return rect;
}
