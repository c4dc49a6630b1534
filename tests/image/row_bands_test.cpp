// Large pictures are split into bands of rows on all cores: every row runs
// once, the window is pumped once instead of per row, and the corrections and
// the resampling of the builds give the bytes of the plain row loop, which
// runs off the GUI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "effects/core/worker_count.h"
#include "image/row_bands.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"

namespace zvtest {
namespace {

TEST(RowBands, EveryRowOnceAndThePaceOnceForALargePictureOrPerRowForASmallOne) {
  struct Case {
    int rows;
    std::size_t bytes;
    int paces;
  };
  // The bands follow the cores this process may use (taskset, a quota).
  const int workers = zv::fx::WorkerCount();
  const Case cases[] = {{1000, std::size_t(4) << 20, workers > 1 ? 1 : 1000}, {37, 1000, 37}, {1, std::size_t(4) << 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<std::atomic<int>> hits(std::size_t(c.rows));
    int paces = 0;
    zv::ForRowBands(c.rows, c.bytes, [&paces] { ++paces; }, [&hits](int begin, int end) {
      for (int y = begin; y < end; ++y) ++hits[std::size_t(y)];
    });
    for (const auto& hit : hits) EXPECT_EQ(hit.load(), 1);
    EXPECT_EQ(paces, c.paces);
  }
}

// The picture after run, on the GUI thread (bands) or on a thread of its own (rows).
QByteArray After(const std::function<void(CZvImage&)>& run, int w, int h, int seed, bool plain) {
  auto picture = MakeImage(w, h, [seed](int x, int y, int c) { return (x * (seed + 3) + y * y * 7 + c * 71 + (x ^ y)) & 0xFF; });
  if (plain)
    std::thread([&] { run(*picture); }).join();
  else
    run(*picture);
  return Bytes(*picture, picture->resultPixels) + QByteArray::number(picture->width) + "x" +
         QByteArray::number(picture->height);
}

TEST(RowBands, CorrectionsAndResamplingGiveThePlainLoopsBytes) {
  struct Routine {
    const char* name;
    std::function<void(CZvImage&)> run;
  };
  const Routine routines[] = {
      {"levels red", [](CZvImage& m) { m.MapChannelLevels(0.0f, 255.0f, -31.5f, 402.25f, 1, 60); }},
      {"levels blue", [](CZvImage& m) { m.MapChannelLevels(0.0f, 255.0f, -0.0f, 300.0f, 3, 100); }},
      {"shift", [](CZvImage& m) { m.ShiftTowardColor(RGB(200, 30, 90), 45); }},
      {"shift full", [](CZvImage& m) { m.ShiftTowardColor(RGB(0, 255, 12), 100); }},
      {"enlarge", [](CZvImage& m) { m.ScaleBilinear(m.width * 3 / 2 + 1, m.height * 5 / 4); }},
      {"reduce", [](CZvImage& m) { m.ScaleBilinear(m.width / 3, m.height - 7); }},
  };
  const int sizes[][2] = {{320, 300}, {1000, 97}, {97, 1000}};
  for (const Routine& routine : routines) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message() << routine.name << " " << size[0] << "x" << size[1]);
      EXPECT_EQ(After(routine.run, size[0], size[1], size[0] % 7, false), After(routine.run, size[0], size[1], size[0] % 7, true));
    }
  }
}

}  // namespace
}  // namespace zvtest
