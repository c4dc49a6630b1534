// Button and picture frame: which band each pixel falls into, the corner
// squares' diagonals and the narrower right and top bands.
#include <gtest/gtest.h>

#include <string>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

std::unique_ptr<CZvImage> Grey(int w, int h, int value) {
  auto m = zvtest::MakeSolid(w, h, value, value, value);
  m->CopyResultToSource();
  return m;
}

// The picture drawn from the top row down, one letter per pixel: the letter
// of the first listed value that the pixel's blue byte equals, else '.'.
std::string Drawing(const CZvImage& m, const std::string& letters, const std::vector<int>& values) {
  std::string out;
  for (int row = m.height - 1; row >= 0; --row) {
    for (int x = 0; x < m.width; ++x) {
      const int v = m.resultPixels[row * m.Stride() + 3 * x];
      char ch = '.';
      for (std::size_t k = 0; k < values.size(); ++k)
        if (v == values[k]) ch = letters[k];
      out += ch;
    }
    out += '\n';
  }
  return out;
}

TEST(ButtonBevel, BandsAndCornerDiagonals) {
  zvtest::ScopedProgress progress;
  auto m = Grey(8, 8, 128);
  m->ButtonBevel(3, 100, 60);
  // L left (+side), R right (−side), T top (+top), B bottom (−top); the
  // right and top bands are two pixels wide, the left and bottom three.
  EXPECT_EQ(Drawing(*m, "LRTB", {228, 28, 188, 68}),
            "LTTTTTTT\n"
            "LLTTTTTR\n"
            "LLL...RR\n"
            "LLL...RR\n"
            "LLL...RR\n"
            "LLBBBBBR\n"
            "LBBBBBBB\n"
            "LBBBBBBB\n");
}

TEST(ButtonBevel, ClampsAndZeroBevelCopies) {
  zvtest::ScopedProgress progress;
  auto bright = Grey(6, 6, 250);
  bright->ButtonBevel(2, 128, -128);
  EXPECT_EQ(bright->resultPixels[0], 255);                            // corner: + side
  EXPECT_EQ(bright->resultPixels[3], 255);                            // bottom: − (−128)
  EXPECT_EQ(bright->resultPixels[3 * bright->Stride() + 15], 122);    // right: − side
  auto m = zvtest::RandomPicture(7, 5, 4);
  auto source = zvtest::ClonePicture(*m);
  m->ButtonBevel(0, 255, 255);
  EXPECT_TRUE(zvtest::SamePixels(*m, m->resultPixels, *source, source->sourcePixels));
}

TEST(PictureFrame, NarrowerRightAndTopBands) {
  zvtest::ScopedProgress progress;
  struct Case {
    int width;
    const char* drawing;
  } const cases[] = {
      {0, "......\n......\n......\n......\n......\n"},
      {1, "F.....\nF.....\nF.....\nF.....\nFFFFFF\n"},
      {2, "FFFFFF\nFF...F\nFF...F\nFFFFFF\nFFFFFF\n"},
  };
  for (const Case c : cases) {
    auto m = Grey(6, 5, 7);
    m->PictureFrame(c.width, 10, 20, 30);
    EXPECT_EQ(Drawing(*m, "F", {30}), c.drawing) << "width " << c.width;
  }
  auto m = Grey(3, 3, 7);
  m->PictureFrame(1, 10, 20, 30);
  EXPECT_EQ(m->resultPixels[1], 20);
  EXPECT_EQ(m->resultPixels[2], 10);
}

ZV_TINY_CASES(ButtonFrame, {
    {"ButtonBevel", [](CZvImage& m) { m.ButtonBevel(2, 128, 128); }},
    {"PictureFrame", [](CZvImage& m) { m.PictureFrame(3, 255, 255, 255); }},
});

}  // namespace
