// The bytes of small mosaics with every part of the build at work (tiles
// reduced and enlarged, both corrections, each selection mode, transparency)
// are pinned by their hashes: a faster way through the build must give the
// same mosaic, byte for byte, in both builds.
#include <cstdint>

#include "build_fixture.h"

namespace zvtest {
namespace {

std::uint64_t Fnv1a(const QByteArray& bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (char c : bytes) {
    h ^= std::uint8_t(c);
    h *= 1099511628211ULL;
  }
  return h;
}

struct Case {
  const char* name;
  int mode, colorModel, blend;
  std::uint64_t highQuality, fast;
};

const Case kCases[] = {
    {"rgb", 0, 0, 0, 0x6d1e6205c02e5d22ULL, 0xb7909a2640455babULL},
    {"hsb", 0, 1, 0, 0x2c26596022ea18e3ULL, 0x18d4f70d075105eaULL},
    {"limited", 1, 0, 0, 0x84d518ecee46f0bcULL, 0x15815d090a71f93fULL},
    {"dot", 2, 0, 0, 0x2fd7ede6905ab6afULL, 0xa9283bc77024e5e4ULL},
    {"transparent", 0, 0, 1, 0x7ed3c44e2386b7d3ULL, 0xd2033cdf968583caULL},
};

TEST_F(BuildTest, MosaicBytesStayAsTheyWere) {
  for (int i = 0; i < 9; ++i)
    AddTile(MakeImage(30 + 3 * i, 24 + i, [i](int x, int y, int c) { return (x * (i + 3) + y * (7 - c) + i * 40) & 0xFF; }));
  // Smaller than the tile in one or both directions: enlarged bilinearly.
  AddTile(MakeImage(7, 6, [](int x, int y, int c) { return (x * 31 + y * 17 + c * 90) & 0xFF; }));
  AddTile(MakeImage(14, 5, [](int x, int y, int c) { return 255 - ((x * 11 + y * 23 + c * 40) & 0xFF); }));
  Configure(7, 5, 10, 9, 3);
  doc->m_correctBackground = 1;
  doc->m_correctTiles = 1;
  doc->m_backgroundCorrection = 60;
  doc->m_tileCorrection = 35;
  doc->m_diffRight = 7;
  doc->m_diffBelowRight = 1;
  doc->m_diffBelow = 5;
  doc->m_diffBelowLeft = 3;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    doc->m_selectionMode = c.mode;
    doc->m_colorModel = c.colorModel;
    doc->m_blendBackground = c.blend;
    std::uint64_t hashes[2] = {0, 0};
    for (int fast = 0; fast < 2; ++fast) {
      SetBackground(MakeImage(93, 61, [](int x, int y, int c) { return (x * x / 3 + y * 5 + c * 60 + x * y) & 0xFF; }));
      if (fast)
        doc->OnCreateFast();
      else
        doc->OnCreateHighQuality();
      ASSERT_EQ(doc->m_showingBackground, 0);
      hashes[fast] = Fnv1a(Mosaic());
    }
    EXPECT_EQ(hashes[0], c.highQuality) << std::hex << "0x" << hashes[0];
    EXPECT_EQ(hashes[1], c.fast) << std::hex << "0x" << hashes[1];
  }
}

}  // namespace
}  // namespace zvtest
