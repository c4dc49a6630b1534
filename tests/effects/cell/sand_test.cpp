/*
 * Tests the three sand members against known outcomes rather than a reference copy. A flat picture
 * or a range of 1 gives no brighter neighbour, so every pixel takes the ground colour. Against a
 * freed, black result every neighbour is brighter, so the full-colour sand must match the uniform
 * spray with the same range. On a 1 × 1 picture with a range of 300, every candidate falls
 * outside, which shows what each member falls back to.
 */
#include <gtest/gtest.h>

#include "effects/cell/texture_test_util.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"

namespace {

// MakeSolid takes its channels in the same red, green, blue order as RGB, so the teal solid is
// what mono black should paint as its ground.
constexpr COLORREF kTeal = RGB(10, 140, 150);

TEST(Sand, FlatPicturesAndRangeOneGiveTheGround) {
  zvtest::ScopedProgress progress;
  const auto white = zvtest::MakeSolid(11, 7, 255, 255, 255);
  const auto teal = zvtest::MakeSolid(11, 7, 10, 140, 150);
  struct Start {
    const char* name;
    std::unique_ptr<CZvImage> picture;
    int range;
  };
  Start starts[] = {{"flat", zvtest::MakeSolid(11, 7, 90, 60, 30), 6}, {"noise range 1", zvtest::RandomPicture(11, 7, 2), 1}};
  for (auto& s : starts) {
    SCOPED_TRACE(s.name);
    // Copying the result into the source makes the source equal the starting picture the effect
    // reads.
    s.picture->CopyResultToSource();
    auto sand = zvtest::ClonePicture(*s.picture), monoWhite = zvtest::ClonePicture(*s.picture),
         monoBlack = zvtest::ClonePicture(*s.picture);
    sand->ArtSandPicture(s.range);
    monoWhite->ArtSandMonoWhite(s.range, kTeal);
    monoBlack->ArtSandMonoBlack(s.range, kTeal);
    // The ground is white for the full-colour sand and for mono white, and the chosen colour for
    // mono black.
    EXPECT_TRUE(zvtest::SameResult(*sand, *white));
    EXPECT_TRUE(zvtest::SameResult(*monoWhite, *white));
    EXPECT_TRUE(zvtest::SameResult(*monoBlack, *teal));
  }
}

TEST(Sand, BrighterNeighboursAreTheSprayedPixels) {
  zvtest::ScopedProgress progress;
  // Against a fresh (black) result every neighbour is brighter: the full-colour
  // sand takes exactly the uniform spray's pixels, the mono ones their colour
  // and black.
  auto picture = zvtest::PositionPicture(10, 10);
  auto spray = zvtest::ClonePicture(*picture), sand = zvtest::ClonePicture(*picture),
       monoWhite = zvtest::ClonePicture(*picture), monoBlack = zvtest::ClonePicture(*picture);
  spray->SprayUniform(10);
  // Freeing the result gives the three sand members a fresh result, against which every neighbour
  // counts as brighter.
  for (auto* m : {sand.get(), monoWhite.get(), monoBlack.get()}) CZvImage::FreeBuffer(m->resultPixels);
  sand->ArtSandPicture(10);
  monoWhite->ArtSandMonoWhite(10, kTeal);
  monoBlack->ArtSandMonoBlack(10, kTeal);
  // Both calls use range 10, so the sand must pick the same neighbours the spray drew.
  EXPECT_TRUE(zvtest::SameResult(*sand, *spray));
  EXPECT_TRUE(zvtest::SameResult(*monoWhite, *zvtest::MakeSolid(10, 10, 10, 140, 150)));
  EXPECT_TRUE(zvtest::SameResult(*monoBlack, *zvtest::MakeSolid(10, 10, 0, 0, 0)));
}

TEST(Sand, NoNeighbourInsideFollowsTheMember) {
  zvtest::ScopedProgress progress;
  // On 1 × 1 with range 300 the first draws put every candidate outside.
  for (int member = 0; member < 3; ++member) {
    auto m = zvtest::MakeSolid(1, 1, 5, 6, 7);
    m->CopyResultToSource();
    if (member == 0) m->ArtSandPicture(300);
    if (member == 1) m->ArtSandMonoWhite(300, kTeal);
    if (member == 2) m->ArtSandMonoBlack(300, kTeal);
    const int want[3] = {7, 255, 0};  // unchanged, white, black (blue byte)
    EXPECT_EQ(m->resultPixels[0], want[member]) << member;
  }
}

ZV_TINY_CASES(Sand, {
    {"ArtSandPicture", [](CZvImage& m) { m.ArtSandPicture(100); }},
    {"ArtSandMonoWhite", [](CZvImage& m) { m.ArtSandMonoWhite(100, RGB(255, 0, 0)); }},
    {"ArtSandMonoBlack", [](CZvImage& m) { m.ArtSandMonoBlack(5, RGB(0, 0, 255)); }},
});

}  // namespace
