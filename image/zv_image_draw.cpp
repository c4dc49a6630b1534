// Drawing a buffer into a painter: zoomed (nearest pixel), a region of the
// result at 1:1, and a rectangle of the result at its own place.
//
// Every drawing builds the device pixels it needs in an off-screen image and
// draws that image; only the part that has to be painted is built, so
// repainting one cell of a large mosaic costs as much as the cell.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "image/zv_image.h"

namespace {

// Rows built per off-screen image: bounds the memory of a large draw.
constexpr int kBandRows = 256;

// Draws a w × h block at (left, top) of dc. Device column j shows buffer byte
// offset colBytes[j] of buffer row rows[i] for device row i (from the top).
void DrawMapped(QPainter& dc, const BYTE* buffer, int stride, int left, int top, const std::vector<int>& colBytes,
                const std::vector<int>& rows) {
  const int w = int(colBytes.size());
  const int h = int(rows.size());
  if (w <= 0 || h <= 0) return;
  for (int band = 0; band < h; band += kBandRows) {
    const int bandRows = std::min(kBandRows, h - band);
    QImage image(w, bandRows, QImage::Format_RGB32);
    for (int i = 0; i < bandRows; ++i) {
      const BYTE* src = buffer + std::size_t(rows[band + i]) * stride;
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(i));
      for (int j = 0; j < w; ++j) {
        const BYTE* p = src + colBytes[j];
        out[j] = qRgb(p[2], p[1], p[0]);
      }
    }
    dc.drawImage(QPoint(left, top + band), image);
  }
}

// Zoomed drawing of one buffer: the device picture is trunc(zoom × width) ×
// trunc(zoom × height); device pixel (j, i), rows counted from the bottom,
// shows buffer pixel (trunc(j / zoom), trunc(i / zoom)) for reduction and
// enlargement alike.
void DrawZoomed(const CZvImage& picture, const BYTE* buffer, QPainter& dc, float zoom, const CRect* paintRect) {
  if (!buffer || picture.width <= 0 || picture.height <= 0 || !(zoom > 0.0f)) return;
  const float fw = zoom * float(picture.width);
  const float fh = zoom * float(picture.height);
  const int dw = zv::TruncToInt(fw);
  const int dh = zv::TruncToInt(fh);
  CRect area{0, 0, dw, dh};
  if (paintRect) area = CRect::Intersect(area, *paintRect);
  if (area.IsRectEmpty()) return;

  std::vector<int> colBytes(std::size_t(area.Width()));
  for (int j = area.left; j < area.right; ++j) {
    const int x = std::min(zv::TruncToInt(float(j) / zoom), picture.width - 1);
    colBytes[j - area.left] = x * 3;
  }
  std::vector<int> rows(std::size_t(area.Height()));
  for (int y = area.top; y < area.bottom; ++y) {
    const int i = dh - 1 - y;  // device row counted from the bottom
    rows[y - area.top] = std::min(zv::TruncToInt(float(i) / zoom), picture.height - 1);
  }
  DrawMapped(dc, buffer, picture.Stride(), area.left, area.top, colBytes, rows);
}

}  // namespace

void CZvImage::DrawResult(QPainter& dc, float zoom, const CRect* paintRect) {
  RecomposeIfChanged();
  DrawZoomed(*this, resultPixels, dc, zoom, paintRect);
}

void CZvImage::DrawSource(QPainter& dc, float zoom, const CRect* paintRect) {
  DrawZoomed(*this, sourcePixels, dc, zoom, paintRect);
}

void CZvImage::DrawOverlay(QPainter& dc, float zoom, const CRect* paintRect) {
  DrawZoomed(*this, overPixels, dc, zoom, paintRect);
}

void CZvImage::DrawMask(QPainter& dc, float zoom, const CRect* paintRect) {
  DrawZoomed(*this, maskPixels, dc, zoom, paintRect);
}

void CZvImage::DrawRegion(QPainter& dc, int left, int top, int right, int bottom) {
  RecomposeIfChanged();
  if (!resultPixels) return;
  const int w = right - left;
  const int h = bottom - top;
  if (w <= 0 || h <= 0) return;
  // Block row i is buffer row top + i, drawn bottom-up at device row h − 1 − i.
  // Only the block pixels that lie inside the picture are drawn.
  const int x0 = std::max(left, 0), x1 = std::min(right, width);
  const int r0 = std::max(top, 0), r1 = std::min(bottom, height);
  if (x0 >= x1 || r0 >= r1) return;
  std::vector<int> colBytes(std::size_t(x1 - x0));
  for (int x = x0; x < x1; ++x) colBytes[x - x0] = x * 3;
  std::vector<int> rows;
  rows.reserve(std::size_t(r1 - r0));
  for (int r = r1 - 1; r >= r0; --r) rows.push_back(r);
  DrawMapped(dc, resultPixels, Stride(), x0 - left, h - 1 - (r1 - 1 - top), colBytes, rows);
}

void CZvImage::PaintRect(QPainter& dc, CRect rect) {
  RecomposeIfChanged();
  if (!resultPixels) return;
  const CRect area = CRect::Intersect(rect, CRect{0, 0, width, height});
  if (area.IsRectEmpty()) return;
  std::vector<int> colBytes(std::size_t(area.Width()));
  for (int x = area.left; x < area.right; ++x) colBytes[x - area.left] = x * 3;
  // Screen row y is buffer row height − 1 − y.
  std::vector<int> rows(std::size_t(area.Height()));
  for (int y = area.top; y < area.bottom; ++y) rows[y - area.top] = height - 1 - y;
  DrawMapped(dc, resultPixels, Stride(), area.left, area.top, colBytes, rows);
}
