// What every cell mosaic shares: a one-colour picture stays that colour
// without light and shade, a size that would give a zero pitch leaves the
// picture as it is, and the seeded ones repeat themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../core/effect_fixture.h"
#include "cell_fixture.h"

namespace {

// Pairs a label for SCOPED_TRACE with a call on the picture, so one loop can run mosaics whose
// parameter lists differ.
struct Call {
  std::string name;
  std::function<void(CZvImage&)> run;
};

// Each mosaic is given zero for its light and shade arguments where it takes them. Every pixel
// must come back as blue 40, green 150, red 220.
TEST(CellMosaics, OneColourStaysWithoutLightAndShade) {
  std::vector<Call> calls = {
      {"BeadsSingle", [](CZvImage& m) { m.MosaicBeadsSingle(10, 0, 0, 0); }},
      {"BeadsDouble", [](CZvImage& m) { m.MosaicBeadsDouble(7, 0, 0, 3); }},
      {"Circle", [](CZvImage& m) { m.MosaicCircle(10, 5); }},
      {"CrystalUp", [](CZvImage& m) { m.MosaicCrystalUp(10, 0, 0); }},
      {"CrystalDown", [](CZvImage& m) { m.MosaicCrystalDown(6, 0, 0); }},
      {"WeaveDiagonal", [](CZvImage& m) { m.MosaicWeaveDiagonal(10, 0, 0, 11); }},
      {"ChocolateH", [](CZvImage& m) { m.MosaicChocolateFeedHorizontal(50, 40, 10, 0, 0, 3); }},
      {"ChocolateV", [](CZvImage& m) { m.MosaicChocolateFeedVertical(13, 40, 10, 0, 0, 2); }},
      {"CylinderH", [](CZvImage& m) { m.MosaicCylinderFeedHorizontal(100, 50, 0, 0, true, 3); }},
      {"CylinderV", [](CZvImage& m) { m.MosaicCylinderFeedVertical(30, 17, 0, 0, false, 2); }},
      {"RandomTriangles", [](CZvImage& m) { m.MosaicRandomTriangles(12, 7); }},
      {"RandomQuads", [](CZvImage& m) { m.MosaicRandomQuads(40, 33); }},
      {"Triangles", [](CZvImage& m) { m.MosaicTriangles(21); }},
      {"Diamonds", [](CZvImage& m) { m.MosaicDiamonds(20); }},
      {"Hexagons", [](CZvImage& m) { m.MosaicHexagons(7); }},
      {"GlassTriangles", [](CZvImage& m) { m.GlassTriangles(10, 10); }},
      {"GlassDiamonds", [](CZvImage& m) { m.GlassDiamonds(10, 10); }},
      {"GlassHexagons", [](CZvImage& m) { m.GlassHexagons(30, 30); }},
      {"GlassPyramid", [](CZvImage& m) { m.GlassPyramid(40, 40, 20, 20); }},
      {"RankFilter", [](CZvImage& m) { m.RankFilter(7, 0); }},
  };
  // WeaveSquare runs once for each type from 1 to 12, each as its own labelled call.
  for (int type = 1; type <= 12; ++type)
    calls.push_back({"WeaveSquare " + std::to_string(type), [type](CZvImage& m) { m.MosaicWeaveSquare(9, 0, 0, type); }});
  for (const auto& call : calls)
    for (const auto& size : {std::pair{61, 47}, std::pair{12, 5}}) {
      SCOPED_TRACE(call.name + " " + std::to_string(size.first));
      auto m = zvtest::OneColour(size.first, size.second, 40, 150, 220);
      call.run(*m);
      for (int y = 0; y < m->height; ++y)
        for (int x = 0; x < m->width; ++x)
          ASSERT_EQ(zvtest::At(*m, x, y), (std::array<int, 3>{40, 150, 220})) << x << "," << y;
    }
}

// The sizes here are zero, negative or too small for the shape. Each call must leave the result
// equal to the clone taken before it.
TEST(CellMosaics, SizesThatGiveNoPitchLeaveThePictureAsItIs) {
  const std::vector<Call> calls = {
      {"BeadsSingle", [](CZvImage& m) { m.MosaicBeadsSingle(0, 50, 1, 0); }},
      {"BeadsDouble", [](CZvImage& m) { m.MosaicBeadsDouble(-2, 50, 1, 0); }},
      {"Circle", [](CZvImage& m) { m.MosaicCircle(0, 0); }},
      {"CrystalUp", [](CZvImage& m) { m.MosaicCrystalUp(0, 50, 1); }},
      {"CrystalDown", [](CZvImage& m) { m.MosaicCrystalDown(0, 50, 1); }},
      {"WeaveSquare", [](CZvImage& m) { m.MosaicWeaveSquare(0, 50, 1, 5); }},
      {"WeaveDiagonal", [](CZvImage& m) { m.MosaicWeaveDiagonal(0, 50, 1, 5); }},
      {"Chocolate", [](CZvImage& m) { m.MosaicChocolateFeedHorizontal(0, 40, 1, 9, 9, 1); }},
      {"Cylinder", [](CZvImage& m) { m.MosaicCylinderFeedVertical(10, 10, 9, 1, true, 0); }},
      {"Triangles", [](CZvImage& m) { m.MosaicTriangles(1); }},
      {"GlassHexagons", [](CZvImage& m) { m.GlassHexagons(5, 1); }},
      {"GlassPyramid", [](CZvImage& m) { m.GlassPyramid(1, 8, 1, 1); }},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.name);
    auto m = zvtest::RandomPicture(20, 15, 9);
    // The clone is taken before the call, so SameResult compares the result against untouched
    // pixels.
    auto before = zvtest::ClonePicture(*m);
    call.run(*m);
    EXPECT_TRUE(zvtest::SameResult(*m, *before));
  }
}

// Two identical random pictures with seed 4 get the same random mosaic with the same arguments.
// Their results must match, so the mosaic's random choices depend only on the picture and those
// arguments.
TEST(CellMosaics, SeededMosaicsRepeat) {
  for (const bool triangles : {true, false}) {
    auto a = zvtest::RandomPicture(300, 200, 4);
    auto b = zvtest::ClonePicture(*a);
    // Both pictures get the same call with the arguments 60 and 40: triangles in the first pass,
    // quads in the second.
    for (auto* m : {a.get(), b.get()}) {
      if (triangles)
        m->MosaicRandomTriangles(60, 40);
      else
        m->MosaicRandomQuads(60, 40);
    }
    EXPECT_TRUE(zvtest::SameResult(*a, *b));
  }
}

}  // namespace
