#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"

using zvtest::MakeImage;

namespace {

// Every pixel of the 3 × 2 fixture is distinct: blue = column, green = row.
std::unique_ptr<CZvImage> Fixture() {
  return MakeImage(3, 2, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 200); });
}

struct Pixel {
  int col, row;
};

Pixel At(const CZvImage& image, int row, int col) {
  const BYTE* p = image.resultPixels + row * image.Stride() + col * 3;
  return Pixel{p[0], p[1]};
}

}  // namespace

TEST(ZvImageGeometry, MirrorsAndTurnsMoveEveryPixel) {
  // source position of result pixel (i, j) for the 3 × 2 fixture (W = 3, H = 2)
  const struct {
    const char* name;
    std::function<void(CZvImage&)> run;
    int w, h;
    std::function<Pixel(int i, int j)> from;
    int steps;  // progress after the call
  } cases[] = {
      {"FlipVertical", [](CZvImage& m) { m.CopyResultToSource(); m.FlipVertical(); }, 3, 2,
       [](int i, int j) { return Pixel{j, 1 - i}; }, 2},
      {"FlipHorizontal", [](CZvImage& m) { m.CopyResultToSource(); m.FlipHorizontal(); }, 3, 2,
       [](int i, int j) { return Pixel{2 - j, i}; }, 2},
      {"FlipBoth", [](CZvImage& m) { m.CopyResultToSource(); m.FlipBoth(); }, 3, 2,
       [](int i, int j) { return Pixel{2 - j, 1 - i}; }, 2},
      {"Rotate90Clockwise", [](CZvImage& m) { m.CopyResultToSource(); m.Rotate90Clockwise(); }, 2, 3,
       [](int i, int j) { return Pixel{2 - i, j}; }, 3},
      {"Rotate90Counterclockwise", [](CZvImage& m) { m.CopyResultToSource(); m.Rotate90Counterclockwise(); }, 2, 3,
       [](int i, int j) { return Pixel{i, 1 - j}; }, 3},
      {"Rotate180", [](CZvImage& m) { m.CopyResultToSource(); m.Rotate180(); }, 3, 2,
       [](int i, int j) { return Pixel{2 - j, 1 - i}; }, 2},
      // The background turns copy the result themselves and only pump.
      {"TurnRight90", [](CZvImage& m) { m.TurnRight90(); }, 2, 3, [](int i, int j) { return Pixel{2 - i, j}; }, 0},
      {"TurnLeft90", [](CZvImage& m) { m.TurnLeft90(); }, 2, 3, [](int i, int j) { return Pixel{i, 1 - j}; }, 0},
      {"Turn180", [](CZvImage& m) { m.Turn180(); }, 3, 2, [](int i, int j) { return Pixel{2 - j, 1 - i}; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zvtest::ScopedProgress progress;
    progress.model.SetProgressRange(0, 100);
    auto image = Fixture();
    c.run(*image);
    ASSERT_EQ(image->width, c.w);
    ASSERT_EQ(image->height, c.h);
    EXPECT_EQ(progress.model.GetProgressPos(), c.steps);
    EXPECT_FALSE(zv::IsMainWindowEnabled());
    zv::EnableMainWindow();
    for (int i = 0; i < c.h; ++i)
      for (int j = 0; j < c.w; ++j) {
        const Pixel got = At(*image, i, j), want = c.from(i, j);
        EXPECT_EQ(got.col, want.col) << i << "," << j;
        EXPECT_EQ(got.row, want.row) << i << "," << j;
      }
  }
}

TEST(ZvImageGeometry, ClockwiseTurnPutsTheBottomRightPixelAtTheBottomLeft) {
  auto image = Fixture();
  image->TurnRight90();
  EXPECT_EQ(At(*image, 0, 0).col, 2);
  EXPECT_EQ(At(*image, 0, 0).row, 0);
  zv::EnableMainWindow();
}

TEST(ZvImageGeometry, TurnsWithoutAPictureDoNothing) {
  CZvImage empty;
  empty.Rotate90Clockwise();
  empty.TurnLeft90();
  empty.FlipBoth();
  EXPECT_EQ(empty.resultPixels, nullptr);
  EXPECT_EQ(empty.width, 0);

  // A turn of the editor without a prepared source leaves the picture alone.
  auto image = Fixture();
  const QByteArray before = zvtest::Bytes(*image, image->resultPixels);
  image->Rotate90Clockwise();
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), before);
  zv::EnableMainWindow();
}

// Every turn and flip against its pixel formula, on pictures whose rows are
// shared out among threads in bands and tiles, odd widths and single pixels
// among them; a turn leaves zero padding, a flip the padding it found.
TEST(ZvImageGeometry, TiledCopiesMatchThePixelFormulas) {
  using Map = std::function<Pixel(int i, int j, int w, int h)>;  // w, h: the source's
  const struct {
    const char* name;
    std::function<void(CZvImage&)> run;
    bool turns;
    Map from;
  } cases[] = {
      {"FlipVertical", [](CZvImage& m) { m.FlipVertical(); }, false, [](int i, int j, int, int h) { return Pixel{j, h - 1 - i}; }},
      {"FlipHorizontal", [](CZvImage& m) { m.FlipHorizontal(); }, false,
       [](int i, int j, int w, int) { return Pixel{w - 1 - j, i}; }},
      {"FlipBoth", [](CZvImage& m) { m.FlipBoth(); }, false,
       [](int i, int j, int w, int h) { return Pixel{w - 1 - j, h - 1 - i}; }},
      {"Rotate90Clockwise", [](CZvImage& m) { m.Rotate90Clockwise(); }, true,
       [](int i, int j, int w, int) { return Pixel{w - 1 - i, j}; }},
      {"Rotate90Counterclockwise", [](CZvImage& m) { m.Rotate90Counterclockwise(); }, true,
       [](int i, int j, int, int h) { return Pixel{i, h - 1 - j}; }},
      {"Rotate180", [](CZvImage& m) { m.Rotate180(); }, false,
       [](int i, int j, int w, int h) { return Pixel{w - 1 - j, h - 1 - i}; }},
      {"TurnLeft90", [](CZvImage& m) { m.TurnLeft90(); }, true, [](int i, int j, int, int h) { return Pixel{i, h - 1 - j}; }},
  };
  // 41 × 123 turned needs as many bytes as before (the buffer is reused) but
  // pads its rows differently.
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {97, 65}, {301, 157}, {130, 67}, {41, 123}};
  for (const auto& c : cases)
    for (const auto& size : sizes) {
      const int w = size[0], h = size[1];
      SCOPED_TRACE(testing::Message() << c.name << " on " << w << "x" << h);
      // blue and green: the column; red: the row (both mod 256, with the
      // column's high bits in green).
      auto image = MakeImage(w, h, [](int x, int y, int ch) { return ch == 0 ? x & 255 : (ch == 1 ? x >> 8 : y & 255); });
      image->CopyResultToSource();
      // (The background turn takes its picture from the result itself.)
      const bool ownCopy = std::string(c.name) == "TurnLeft90";
      if (!ownCopy) std::fill(image->resultPixels, image->resultPixels + image->BufferSize(), BYTE(0xAB));
      c.run(*image);
      const int ow = c.turns ? h : w, oh = c.turns ? w : h;
      ASSERT_EQ(image->width, ow);
      ASSERT_EQ(image->height, oh);
      for (int i = 0; i < oh; ++i) {
        const BYTE* row = image->resultPixels + std::size_t(i) * image->Stride();
        for (int j = 0; j < ow; ++j) {
          const Pixel want = c.from(i, j, w, h);
          const int col = row[3 * j] + 256 * row[3 * j + 1];
          ASSERT_EQ(col, want.col) << i << "," << j;
          ASSERT_EQ(row[3 * j + 2], want.row & 255) << i << "," << j;
        }
        for (int b = 3 * ow; b < image->Stride(); ++b) ASSERT_EQ(row[b], c.turns || ownCopy ? 0 : 0xAB) << "padding of row " << i;
      }
    }
  zv::EnableMainWindow();
}
