/*
 * Checks how a picture's buffers are painted onto a QPainter. Each test fills an RGB32 canvas with
 * a marker colour through Draw, lets the picture paint into it, and compares every device pixel
 * with either the buffer pixel the draw should have sampled (read back by ColourOf) or the marker.
 * Buffer row 0 appears as the lowest drawn row, and a device position maps to the buffer by
 * truncating position over zoom. Drawing the result, unlike drawing the other buffers, first
 * recomposes it and clears the change flags.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <functional>

#include "image/zv_image.h"
#include "support/test_helpers.h"

using zvtest::MakeImage;

namespace {

// Marker fill for every canvas: a pixel still holding it was not painted. Its alpha byte is FF,
// which is what QImage::pixel returns for an RGB32 canvas, so the two compare equal.
constexpr QRgb kUntouched = 0xFF123456;

// Every pixel (x, buffer row y) of the picture has its own colour.
std::unique_ptr<CZvImage> Numbered(int w, int h) {
  // Blue is x × 7 + 1, green is y × 11 + 2 and red is 202. Even on the largest picture here, 37 ×
  // 23, blue and green stay below 256 (253 and 244), so no two pixels share a colour.
  return MakeImage(w, h, [](int x, int y, int c) { return c == 0 ? x * 7 + 1 : (c == 1 ? y * 11 + 2 : 200 + c); });
}

// Reads blue, green, red bytes at buffer row y, stepping rows by the picture's padded stride.
QRgb ColourOf(const CZvImage& image, const BYTE* buffer, int x, int y) {
  const BYTE* p = buffer + y * image.Stride() + x * 3;
  return qRgb(p[2], p[1], p[0]);
}

QImage Draw(int w, int h, const std::function<void(QPainter&)>& draw) {
  QImage canvas(w, h, QImage::Format_RGB32);
  canvas.fill(kUntouched);
  QPainter dc(&canvas);
  draw(dc);
  dc.end();
  return canvas;
}

}  // namespace

TEST(ZvImageDraw, ZoomSamplesTruncatedPositionsWithRowsFromTheBottom) {
  auto image = Numbered(5, 3);
  const BYTE* buf = image->resultPixels;
  // Zoom 0.5: 2 × 1 device pixels from buffer columns 0 and 2 of the bottom row.
  QImage half = Draw(8, 8, [&](QPainter& dc) { image->DrawResult(dc, 0.5f); });
  EXPECT_EQ(half.pixel(0, 0), ColourOf(*image, buf, 0, 0));
  EXPECT_EQ(half.pixel(1, 0), ColourOf(*image, buf, 2, 0));
  EXPECT_EQ(half.pixel(2, 0), kUntouched);
  EXPECT_EQ(half.pixel(0, 1), kUntouched);

  for (float zoom : {1.0f, 2.0f, 1.5f, 0.3f, 0.75f, 3.3f}) {
    // The drawn size truncates zoom × picture size. Device row y samples buffer row (dh − 1 − y) /
    // zoom, truncated and clamped. For zoom 1.5, dw = 7 and dh = 4, and device row 0 takes buffer
    // row 3 / 1.5 = 2. For zoom 0.3, dh = int(0.9) = 0, so nothing may be drawn at all.
    const int dw = int(zoom * 5.0f), dh = int(zoom * 3.0f);
    QImage out = Draw(20, 12, [&](QPainter& dc) { image->DrawResult(dc, zoom); });
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) {
        QRgb expected = kUntouched;
        if (x < dw && y < dh)
          expected = ColourOf(*image, buf, std::min(int(float(x) / zoom), 4), std::min(int(float(dh - 1 - y) / zoom), 2));
        ASSERT_EQ(out.pixel(x, y), expected) << "zoom " << zoom << " at " << x << "," << y;
      }
  }
}

// A clip rectangle must only limit where the full zoomed draw lands, not change its pixels.
// PtInRect leaves out the right and bottom edges, and the rectangles include one starting above
// and left of the canvas and one reaching far past it.
TEST(ZvImageDraw, PaintRectOfAZoomedDrawGivesTheSamePixels) {
  auto image = Numbered(37, 23);
  for (float zoom : {1.0f, 0.45f, 2.5f}) {
    const QImage full = Draw(100, 60, [&](QPainter& dc) { image->DrawResult(dc, zoom); });
    for (CRect rect : {CRect{3, 4, 19, 9}, CRect{-5, -5, 7, 3}, CRect{30, 10, 200, 200}, CRect{90, 50, 99, 59}}) {
      const QImage part = Draw(100, 60, [&](QPainter& dc) { image->DrawResult(dc, zoom, &rect); });
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
          ASSERT_EQ(part.pixel(x, y), rect.PtInRect({x, y}) ? full.pixel(x, y) : kUntouched)
              << "zoom " << zoom << " rect " << rect.left << "," << rect.top << " at " << x << "," << y;
    }
  }
}

TEST(ZvImageDraw, OtherBuffersDrawAsTheyAreAndAbsentOnesDrawNothing) {
  auto image = Numbered(4, 3);
  image->CopyResultToSource();
  image->FillMask(90);
  image->resultPixels[0] = 0;  // the source keeps the old byte
  const QImage source = Draw(6, 6, [&](QPainter& dc) { image->DrawSource(dc, 1.0f); });
  // With height 3 at zoom 1, device row 2 shows buffer row 0. The source still holds the byte that
  // the result lost.
  EXPECT_EQ(source.pixel(0, 2), ColourOf(*image, image->sourcePixels, 0, 0));
  EXPECT_NE(source.pixel(0, 2), ColourOf(*image, image->resultPixels, 0, 0));
  const QImage mask = Draw(6, 6, [&](QPainter& dc) { image->DrawMask(dc, 1.0f); });
  EXPECT_EQ(mask.pixel(3, 0), qRgb(90, 90, 90));
  const QImage overlay = Draw(6, 6, [&](QPainter& dc) { image->DrawOverlay(dc, 1.0f); });
  // No overlay buffer exists, so drawing it leaves the canvas like a blank Draw; a picture with no
  // buffers likewise draws nothing through any result route.
  EXPECT_EQ(overlay, Draw(6, 6, [](QPainter&) {}));

  CZvImage empty;
  const QImage nothing = Draw(6, 6, [&](QPainter& dc) {
    empty.DrawResult(dc, 1.0f);
    empty.DrawRegion(dc, 0, 0, 3, 3);
    empty.PaintRect(dc, CRect{0, 0, 3, 3});
  });
  EXPECT_EQ(nothing, Draw(6, 6, [](QPainter&) {}));
}

TEST(ZvImageDraw, RegionDrawsBufferRowsBottomUpAtTheOrigin) {
  auto image = Numbered(6, 5);
  const BYTE* buf = image->resultPixels;
  // Right and bottom are exclusive. Columns 1 to 3 and buffer rows 1 to 2 give a 3 × 2 block at
  // the device origin, with the lower buffer row at device row 1.
  const QImage out = Draw(8, 8, [&](QPainter& dc) { image->DrawRegion(dc, 1, 1, 4, 3); });
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(out.pixel(j, 1), ColourOf(*image, buf, 1 + j, 1));  // buffer row top is the lowest row
    EXPECT_EQ(out.pixel(j, 0), ColourOf(*image, buf, 1 + j, 2));
    EXPECT_EQ(out.pixel(j, 2), kUntouched);
  }
  EXPECT_EQ(out.pixel(3, 0), kUntouched);

  // A region reaching past the picture draws its inside part at its place in the block.
  const QImage past = Draw(8, 8, [&](QPainter& dc) { image->DrawRegion(dc, 4, 3, 8, 7); });
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      QRgb expected = kUntouched;
      // The block from 4,3 to 8,7 is 4 rows tall, but only columns 4 and 5 and rows 3 and 4 exist.
      // Row r lands at device row 3 − (r − 3), and the rows past the picture keep the marker.
      if (x < 2 && (y == 2 || y == 3)) expected = ColourOf(*image, buf, 4 + x, 3 + (3 - y));
      EXPECT_EQ(past.pixel(x, y), expected) << x << "," << y;
    }
}

TEST(ZvImageDraw, PaintRectDrawsTheInsidePartAtItsOwnPlace) {
  auto image = Numbered(6, 5);
  const BYTE* buf = image->resultPixels;
  // The rectangle is in device units at zoom 1, where device row y shows buffer row 4 − y. Clipped
  // to the 6 × 5 picture, only x 3 to 5 and y 0 to 1 are painted; a rectangle starting at x = 6
  // paints nothing.
  const QImage out = Draw(10, 10, [&](QPainter& dc) { image->PaintRect(dc, CRect{3, -2, 9, 2}); });
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x < 6 && y < 2;
      EXPECT_EQ(out.pixel(x, y), inside ? ColourOf(*image, buf, x, 4 - y) : kUntouched) << x << "," << y;
    }
  const QImage outside = Draw(10, 10, [&](QPainter& dc) { image->PaintRect(dc, CRect{6, 0, 9, 5}); });
  EXPECT_EQ(outside, Draw(10, 10, [](QPainter&) {}));
}

TEST(ZvImageDraw, ResultDrawsRecomposeAfterAMaskChange) {
  const std::function<void(CZvImage&, QPainter&)> draws[] = {
      [](CZvImage& im, QPainter& dc) { im.DrawResult(dc, 1.0f); },
      [](CZvImage& im, QPainter& dc) { im.DrawRegion(dc, 0, 0, im.width, im.height); },
      [](CZvImage& im, QPainter& dc) { im.PaintRect(dc, CRect{0, 0, im.width, im.height}); },
  };
  for (const auto& draw : draws) {
    auto image = zvtest::MakeSolid(3, 2, 255, 255, 255);
    image->CopyResultToSource();
    // Zeroing the result before copying it to the overlay makes the overlay black.
    std::memset(image->resultPixels, 0, image->BufferSize());
    image->CopyResultToOverlay();  // overlay black over a white source
    image->FillMask(128);
    image->overChanged = 1;

    // Drawing another buffer does not compose.
    Draw(4, 4, [&](QPainter& dc) { image->DrawSource(dc, 1.0f); });
    // maskChanged is still 1 after the source draw, so that draw did no composing.
    EXPECT_EQ(image->maskChanged, 1);

    const QImage out = Draw(4, 4, [&](QPainter& dc) { draw(*image, dc); });
    // A black overlay over a white source at mask 128 comes out as grey 127 in every channel, both
    // on the canvas and in the result buffer.
    EXPECT_EQ(out.pixel(1, 1), qRgb(127, 127, 127));
    EXPECT_EQ(image->resultPixels[0], 127);
    EXPECT_EQ(image->maskChanged, 0);
    EXPECT_EQ(image->overChanged, 0);
  }
}
