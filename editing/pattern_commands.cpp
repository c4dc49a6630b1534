// フィルタ > パターン: discs, spheres, raised domes and honeycombs on the
// hexagonal lattice, all through the pattern dialog in its modes.
#include "dialogs/cell/pattern_dlgs.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// Radius over interval as a double: radius 10 and interval 40 give 0.25, the ratio the disc,
// sphere and raised routines receive.
double Ratio(const CPatternDlg& d) { return double(d.m_radius) / double(d.m_interval); }

// Every pattern command shares the one dialog class: the preparing lambda only stores mode in
// m_mode, and run receives the dialog as confirmed. Modes follow the dialog, not the menu ids:
// disc 0, sphere 1, figured sphere 2, raised 3, figured disc 4, honeycombs 5 and 6.
EditCommand Pattern(int id, const char* label, int mode, std::function<void(CZvImage&, const CPatternDlg&)> run) {
  return WithDialog<CPatternDlg>(id, label, [mode](CPatternDlg& d, const CZvImage&) { d.m_mode = mode; },
                                 std::move(run));
}

}  // namespace

std::vector<EditCommand> PatternCommands() {
  return {
      Pattern(32960, "円板", 0,
              [](CZvImage& m, const CPatternDlg& d) {
                m.PatternDisc(d.m_interval, Ratio(d), d.m_red, d.m_green, d.m_blue);
              }),
      Pattern(32964, "柄入りの円板", 4,
              [](CZvImage& m, const CPatternDlg& d) {
                m.PatternFiguredDisc(d.m_interval, Ratio(d), d.m_red, d.m_green, d.m_blue);
              }),
      Pattern(32961, "球", 1,
              [](CZvImage& m, const CPatternDlg& d) {
                m.PatternSphere(d.m_interval, d.m_shading, d.m_brightness, Ratio(d), d.m_red, d.m_green, d.m_blue,
                                d.m_lightPosition);
              }),
      Pattern(32963, "柄入りの球", 2,
              [](CZvImage& m, const CPatternDlg& d) {
                m.PatternFiguredSphere(d.m_interval, d.m_shading, d.m_brightness, Ratio(d), d.m_red, d.m_green,
                                       d.m_blue, d.m_lightPosition);
              }),
      Pattern(32965, "蜂の巣", 5,
              [](CZvImage& m, const CPatternDlg& d) {
                // Honeycombs reuse the sphere routine with m_radius in the interval's place, a
                // fixed ratio of 1.1 and light position 0, so m_interval and m_lightPosition are
                // not read here.
                m.PatternSphere(d.m_radius, d.m_shading, d.m_brightness, 1.1, d.m_red, d.m_green, d.m_blue, 0);
              }),
      Pattern(32966, "柄入りの蜂の巣", 6,
              [](CZvImage& m, const CPatternDlg& d) {
                m.PatternFiguredSphere(d.m_radius, d.m_shading, d.m_brightness, 1.1, d.m_red, d.m_green, d.m_blue,
                                       0);
              }),
      Pattern(32962, "丸く盛上げる", 3,
              [](CZvImage& m, const CPatternDlg& d) {
                // Raised domes take no colour from the dialog.
                m.PatternRaised(d.m_interval, d.m_shading, d.m_brightness, Ratio(d));
              }),
  };
}

}  // namespace zv
