// Overlay colour operations: the shifts, the per-pass clamping of the ink
// shifts and the missing-overlay message.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

// A 1 × 1 picture whose source and overlay both hold (blue, green, red).
std::unique_ptr<CZvImage> Pixel(int blue, int green, int red) {
  // Channel 0 is blue, 1 green and 2 red, matching the byte order the checks read.
  auto m = zvtest::MakeImage(1, 1, [&](int, int, int c) { return c == 0 ? blue : (c == 1 ? green : red); });
  m->CopyResultToSource();
  // Both copies are needed: the ChangeOver routines work on the overlay, and the average routine
  // compares it with the source.
  m->CopyResultToOverlay();
  return m;
}

void ExpectBgr(const BYTE* p, int blue, int green, int red) {
  EXPECT_EQ(p[0], blue);
  EXPECT_EQ(p[1], green);
  EXPECT_EQ(p[2], red);
}

TEST(OverlayColour, InkShiftsClampPassByPass) {
  auto over = Pixel(0, 0, 0);
  over->ChangeOverCMY(100, 100, 0);
  // On black, cyan and magenta of 100 end with red at 100. Each of the three RGB passes clamps to
  // 0 .. 255, so a channel pushed below 0 in one pass loses that part before a later pass adds to
  // it.
  ExpectBgr(over->overPixels, 200, 0, 100);
  EXPECT_EQ(over->overChanged, 1);

  auto into = Pixel(0, 0, 0);
  // With the overlay freed, ChangeCMYToOverlay still builds one, unlike ChangeOverCMY, which only
  // shows a message (see the test below).
  CZvImage::FreeBuffer(into->overPixels);
  into->ChangeCMYToOverlay(100, 100, 0);
  // The same shift on the same input gives red 0 here against 100 above, so the two routines clamp
  // at different points.
  ExpectBgr(into->overPixels, 200, 0, 0);
  EXPECT_EQ(into->overChanged, 1);

  auto grey = Pixel(100, 100, 100);
  grey->ChangeOverCMY(0, 0, 200);
  // Yellow 200 on grey 100 gives blue 0, green 255 and red 255.
  ExpectBgr(grey->overPixels, 0, 255, 255);

  auto rgb = Pixel(10, 20, 30);
  rgb->ChangeOverRGB(-50, 5, 250);
  // Red 30 − 50 clamps to 0, green 20 + 5 gives 25, and blue 10 + 250 clamps to 255.
  ExpectBgr(rgb->overPixels, 255, 25, 0);
}

TEST(OverlayColour, MeanShiftsReachTheTarget) {
  // With the picture's own mean the overlay is the source itself.
  auto m = zvtest::RandomPicture(13, 7, 9);
  long sum[3] = {0, 0, 0};
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += m->sourcePixels[y * m->Stride() + 3 * x + c];
  // 91 is 13 × 7 pixels. The integer means of red, green and blue are passed in that order, so
  // every shift toward the target is zero.
  m->ColorAverageToOverlay(BYTE(sum[2] / 91), BYTE(sum[1] / 91), BYTE(sum[0] / 91));
  EXPECT_TRUE(zvtest::SamePixels(*m, m->overPixels, *m, m->sourcePixels));
  EXPECT_EQ(m->overChanged, 1);

  // A one-colour overlay becomes exactly the requested colour.
  auto flat = zvtest::MakeSolid(5, 4, 10, 200, 90);
  flat->CopyResultToOverlay();
  // The arguments are red, green and blue, so the overlay reads blue 250, green 200 and red 100.
  flat->ColorOverAverage(100, 200, 250);
  for (int x = 0; x < 5; ++x) ExpectBgr(flat->overPixels + 3 * x, 250, 200, 100);

  auto hsb = Pixel(10, 20, 30);
  hsb->ChangeOverHSB(0, 0, 0);
  // A zero HSB shift is not an identity: green 20 comes back as 19, yet overChanged is still set.
  ExpectBgr(hsb->overPixels, 10, 19, 30);
  EXPECT_EQ(hsb->overChanged, 1);
}

TEST(OverlayColour, WithoutAnOverlayOnlyTheMessageShows) {
  // The script gathers the messages that the routines send to the UI instead of showing them.
  zv::UiScript script;
  const std::function<void(CZvImage&)> calls[] = {
      [](CZvImage& m) { m.ChangeOverRGB(1, 2, 3); },
      [](CZvImage& m) { m.ChangeOverHSB(1, 2, 3); },
      [](CZvImage& m) { m.ColorOverAverage(1, 2, 3); },
      [](CZvImage& m) { m.ChangeOverCMY(1, 2, 3); },
  };
  for (const auto& call : calls) {
    auto m = zvtest::MakeSolid(3, 3, 1, 2, 3);
    m->CopyResultToSource();
    call(*m);
    // Without an overlay no buffer is created and no change is flagged.
    EXPECT_EQ(m->overPixels, nullptr);
    EXPECT_EQ(m->overChanged, 0);
  }
  // Four calls give six messages: three from the first three calls, then three from ChangeOverCMY.
  ASSERT_EQ(script.messages.size(), 6u);  // the CMY shift runs three RGB shifts
  EXPECT_EQ(script.messages[0], QString::fromUtf8("void CZvImage::ChangeOverRGB(short red, short green, short blue) "
                                                  "overPixelsが存在しません。"));
  EXPECT_EQ(script.messages[1],
            QString::fromUtf8("void CZvImage::ChangeOverHSB(short hue, short sat, short bri) overPixelsが存在しません。"));
  EXPECT_EQ(script.messages[2], QString::fromUtf8("void CZvImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) "
                                                  "overPixelsが存在しません。"));
  // The last message comes from the RGB shift that ChangeOverCMY runs, so it has the same text as
  // ChangeOverRGB's own message.
  EXPECT_EQ(script.messages[5], script.messages[0]);
}

ZV_TINY_CASES(OverlayColour, {
    {"ColorAverageToOverlay", [](CZvImage& m) { m.ColorAverageToOverlay(100, 150, 200); }},
    {"ChangeCMYToOverlay", [](CZvImage& m) { m.ChangeCMYToOverlay(30, -20, 50); }},
    {"ChangeOverRGB", [](CZvImage& m) { m.ChangeOverRGB(100, 50, 200); }},
    {"ChangeOverCyan", [](CZvImage& m) { m.ChangeOverCyan(40); }},
    {"ChangeOverMagenta", [](CZvImage& m) { m.ChangeOverMagenta(40); }},
    {"ChangeOverYellow", [](CZvImage& m) { m.ChangeOverYellow(40); }},
    {"ChangeOverCMY", [](CZvImage& m) { m.ChangeOverCMY(0, 0, 200); }},
    {"ChangeOverHSB", [](CZvImage& m) { m.ChangeOverHSB(100, 50, 30); }},
    {"ColorOverAverage", [](CZvImage& m) { m.ColorOverAverage(100, 200, 250); }},
});

}  // namespace
