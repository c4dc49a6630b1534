// Area averaging at the reductions the mosaic builds make (a photo to a tile,
// odd ratios, blocks of one pixel, blocks that overlap the edge) against the
// plain per-pixel average of each block.
#include <gtest/gtest.h>

#include <vector>

#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"

namespace zvtest {
namespace {

// Block (i, j) starts at trunc(i / sy + 0.5), trunc(j / sx + 0.5), spans
// trunc(1 / sy) × trunc(1 / sx) pixels clipped to the picture, and averages
// each channel with an integer division; an empty block stays 0.
std::vector<BYTE> PlainAverage(const CZvImage& s, int nw, int nh) {
  const int stride = CZvImage::StrideFor(nw);
  std::vector<BYTE> out(std::size_t(stride) * nh);
  const double sx = double(nw) / s.width, sy = double(nh) / s.height;
  for (int i = 0; i < nh; ++i)
    for (int j = 0; j < nw; ++j) {
      const int r0 = int(i / sy + 0.5), c0 = int(j / sx + 0.5);
      long long sum[3] = {0, 0, 0}, n = 0;
      for (int r = r0; r < r0 + int(1 / sy) && r < s.height; ++r)
        for (int c = c0; c < c0 + int(1 / sx) && c < s.width; ++c, ++n)
          for (int ch = 0; ch < 3; ++ch) sum[ch] += s.resultPixels[std::size_t(r) * s.Stride() + c * 3 + ch];
      for (int ch = 0; ch < 3; ++ch) out[std::size_t(i) * stride + j * 3 + ch] = BYTE(n ? sum[ch] / n : 0);
    }
  return out;
}

TEST(ReduceAverage, EveryBlockIsThePlainAverageOfItsPixels) {
  const struct {
    int w, h, nw, nh;
  } cases[] = {{640, 480, 36, 27}, {480, 640, 36, 27}, {97, 61, 10, 9}, {37, 23, 36, 22},
               {101, 7, 3, 2},     {5, 300, 5, 1},     {1, 1, 3, 2},   {255, 255, 254, 1}};
  for (const auto& c : cases) {
    for (int seed = 0; seed < 2; ++seed) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " to " << c.nw << "x" << c.nh << " seed " << seed);
      auto picture = MakeImage(c.w, c.h, [seed](int x, int y, int ch) {
        return seed == 0 ? (x * 37 + y * 101 + ch * 59 + (x * y) % 13) & 0xFF : 255 - ((x ^ (y * 3)) + ch) % 7;
      });
      const std::vector<BYTE> want = PlainAverage(*picture, c.nw, c.nh);
      picture->ReduceAverage(c.nw, c.nh);
      zv::EnableMainWindow();
      ASSERT_EQ(picture->width, c.nw);
      ASSERT_EQ(picture->height, c.nh);
      EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(want.data()), int(want.size())),
                Bytes(*picture, picture->resultPixels));
    }
  }
}

}  // namespace
}  // namespace zvtest
