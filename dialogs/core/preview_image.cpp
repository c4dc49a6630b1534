/*
 * Converts between PreviewImage's top-down block of QRgb values and Qt's RGB32 QImage, and builds
 * preview inputs from a CZvImage's result buffer. ResultRegion reads an unscaled rectangle
 * straight from the buffer's bottom-up rows of three bytes a pixel. ScaledResult instead paints
 * the whole result at a scale onto a black QImage and converts that back.
 */
#include "dialogs/core/preview_image.h"

#include <QPainter>

#include <cstring>

#include "image/zv_image.h"

namespace zv {

QImage PreviewImage::ToQImage() const {
  // An RGB32 row holds one QRgb a pixel, so each row is copied as width × sizeof(QRgb) bytes
  // through scanLine, following QImage's own row layout.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), pixels.data() + std::size_t(y) * width, std::size_t(width) * sizeof(QRgb));
  return image;
}

PreviewImage PreviewImage::FromQImage(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  PreviewImage result(image.width(), image.height());
  for (int y = 0; y < result.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Alpha is forced to 0xFF so these pixels compare equal, through operator==, with pixels made
    // by qRgb.
    for (int x = 0; x < result.width; ++x) result.pixels[std::size_t(y) * result.width + x] = 0xFF000000u | line[x];
  }
  return result;
}

PreviewImage ResultRegion(const CZvImage& picture, int left, int bottom, int right, int top) {
  if (right <= left || top <= bottom || !picture.resultPixels) return PreviewImage(0, 0);
  PreviewImage region(right - left, top - bottom);
  const int stride = picture.Stride();
  for (int y = 0; y < region.height; ++y) {
    // Top is exclusive and row 0 of the region is the highest buffer row: with bottom 2 and top 5,
    // y = 0 reads row 4 and y = 2 reads row 2. The bytes are blue, green, red, so row[2] is red.
    const BYTE* row = picture.resultPixels + std::size_t(top - 1 - y) * stride + std::size_t(left) * 3;
    for (int x = 0; x < region.width; ++x, row += 3) region.Set(x, y, row[2], row[1], row[0]);
  }
  return region;
}

PreviewImage ScaledResult(CZvImage& picture, float s, int width, int height) {
  if (width <= 0 || height <= 0) return PreviewImage(0, 0);
  QImage image(width, height, QImage::Format_RGB32);
  // Whatever DrawResult leaves unpainted stays black.
  image.fill(Qt::black);
  {
    // The painter has its own block so it is destroyed, ending the painting, before the image is
    // converted.
    QPainter painter(&image);
    picture.DrawResult(painter, s);
  }
  return PreviewImage::FromQImage(image);
}

}  // namespace zv
