/*
 * Three preview dialogs: the lattice pattern, the regular polygon mosaic and the random polygon
 * mosaic. Each constructor binds its sliders to public fields. OnInitDialog sets the ranges, the
 * caption and the hidden controls from m_mode, so m_mode must be set before it runs. Preview reads
 * the live slider positions and runs the matching zv routine on each cell region through OnCells.
 * A mode outside a dialog's range leaves the caption unset and shows the region unchanged.
 */
#include "dialogs/cell/pattern_dlgs.h"

#include <algorithm>
#include <vector>

#include "dialogs/cell/cell_dialog_region.h"
#include "dialogs/cell/pattern_previews.h"

using zv::CellRegion;
using zv::OnCells;

// ---- patterns ---------------------------------------------------------------------

namespace {

constexpr int kInterval = 1066, kRadius = 1067, kBrightness = 1068, kShading = 1069, kLight = 1070;

struct PatternMode {
  const char* caption;
  std::vector<int> hidden;
};

// One entry per pattern mode, indexed by m_mode 0..6: the window caption and the control ids
// hidden in that mode. An empty list keeps every control shown.
const PatternMode kPatternModes[] = {
    {"円板", {1204, 1205, 1068, 1069, 1057, 1061, 1207, 1070, 1062}},
    {"球", {}},
    {"柄入りの球", {}},
    {"丸く盛上げる", {1059, 1206, 1048, 1207, 1070, 1062}},
    {"柄入りの円板", {1204, 1205, 1068, 1069, 1057, 1061, 1207, 1070, 1062}},
    {"蜂の巣", {1055, 1066, 1185, 1059, 1206, 1048, 1207, 1070, 1062}},
    {"柄入りの蜂の巣", {1055, 1066, 1185, 1059, 1206, 1048, 1207, 1070, 1062}},
};

// Modes 5 and 6 take the radius slider as their lattice interval, which is why their hidden lists
// include the interval slider.
bool Honeycomb(int mode) { return mode == 5 || mode == 6; }

// Largest radius allowed for an interval, truncated: interval 20 gives 18, and interval 5 gives 4,
// equal to the radius minimum.
int RadiusLimit(int interval) { return int(interval * 0.92); }

}  // namespace

CPatternDlg::CPatternDlg() : CEffectPreviewDlg(185, Variant::Region) {
  ExchangeSlider(kInterval, &m_interval);
  ExchangeSlider(kRadius, &m_radius);
  ExchangeSlider(kBrightness, &m_brightness);
  ExchangeSlider(kShading, &m_shading);
  ExchangeSlider(kLight, &m_lightPosition);
  UseColorChoice(1059, 1048, "CircleNew", 0);
}

bool CPatternDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(kInterval, 1055, 5, 100, 20);
  // The first radius range matches the default interval of 20, so it is 4..18 before any interval
  // change.
  SetValueSlider(kRadius, 1056, 4, RadiusLimit(20), 16);
  SetValueSlider(kBrightness, 1057, 1, 100, 50);
  SetValueSlider(kShading, 1061, 1, 100, 5);
  SetValueSlider(kLight, 1062, 0, 6, 0,
                 zv::TextFormat(0, {QStringLiteral("中央"), QStringLiteral("左上"), QStringLiteral("上"),
                                    QStringLiteral("右上"), QStringLiteral("右下"), QStringLiteral("下"),
                                    QStringLiteral("左下")}));
  // The radius stays within 0.92 of the interval whenever the interval
  // changes; the honeycombs use the radius as their interval instead.
  OnSliderChanged(kInterval, [this](int pos) {
    if (!Honeycomb(m_mode)) SetSliderRange(kRadius, 4, RadiusLimit(pos));
  });
  // The bounds check guards the kPatternModes index. Any other mode keeps the default title and
  // shows every control.
  if (m_mode >= 0 && m_mode <= 6) {
    // The honeycombs get a fixed 4..100 radius, because the interval handler above never re-ranges
    // them.
    if (Honeycomb(m_mode)) SetSliderRange(kRadius, 4, 100);
    setWindowTitle(QString::fromUtf8(kPatternModes[m_mode].caption));
    for (int id : kPatternModes[m_mode].hidden) ShowDlgItem(id, false);
  }
  return true;
}

CPatternDlg::PreviewImage CPatternDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int interval = GetSliderPos(kInterval), radius = GetSliderPos(kRadius);
  const int brightness = GetSliderPos(kBrightness), shading = GetSliderPos(kShading), light = GetSliderPos(kLight);
  // The disc radius as a share of the interval: radius 16 over interval 20 gives 0.8. The pattern
  // routine multiplies it back by the interval it is given.
  const double ratio = double(radius) / double(interval);
  // The background colour is copied once, before the per-cell callbacks run.
  const BYTE r = m_red, g = m_green, b = m_blue;
  return OnCells(region, [&](const CellRegion& s) -> CellRegion {
    switch (m_mode) {
      case 0: return zv::PreviewPatternDisc(s, interval, ratio, r, g, b);
      case 1: return zv::PreviewPatternSphere(s, interval, shading, brightness, ratio, r, g, b, light);
      case 2: return zv::PreviewPatternFiguredSphere(s, interval, shading, brightness, ratio, r, g, b, light);
      case 3: return zv::PreviewPatternRaised(s, interval, shading, brightness, ratio);
      case 4: return zv::PreviewPatternFiguredDisc(s, interval, ratio, r, g, b);
      // Honeycomb spheres use the radius as the lattice interval, a disc 1.1 times that interval
      // and light position 0, the centre.
      case 5: return zv::PreviewPatternSphere(s, radius, shading, brightness, 1.1, r, g, b, 0);
      // What the command runs: the figured sphere with the background.
      case 6: return zv::PreviewPatternFiguredSphere(s, radius, shading, brightness, 1.1, r, g, b, 0);
      // Any other mode leaves each cell as it came.
      default: return s;
    }
  });
}

// ---- regular polygons ----------------------------------------------------------------

CPolygonMosaicDlg::CPolygonMosaicDlg() : CEffectPreviewDlg(186, Variant::Region) { ExchangeSlider(1066, &m_side); }

bool CPolygonMosaicDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // Side length runs from 5 to 100, starting at 20.
  SetValueSlider(1066, 1055, 5, 100, 20);
  static const char* const kCaptions[] = {"正三角形", "ひし形", "正六角形"};
  // The check keeps m_mode inside kCaptions; other modes keep the default title.
  if (m_mode >= 0 && m_mode <= 2) setWindowTitle(QString::fromUtf8(kCaptions[m_mode]));
  return true;
}

CPolygonMosaicDlg::PreviewImage CPolygonMosaicDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int side = GetSliderPos(1066);
  switch (m_mode) {
    case 0: return OnCells(region, [&](const CellRegion& s) { return zv::PreviewPolygonTriangles(s, side); });
    case 1: return OnCells(region, [&](const CellRegion& s) { return zv::PreviewPolygonDiamonds(s, side); });
    case 2: return OnCells(region, [&](const CellRegion& s) { return zv::PreviewPolygonHexagons(s, side); });
    // An unknown mode previews the region unchanged.
    default: return region;
  }
}

// ---- random polygons ------------------------------------------------------------------

CRandomPolygonDlg::CRandomPolygonDlg() : CEffectPreviewDlg(182, Variant::Region) {
  ExchangeSlider(1066, &m_fineness);
}

bool CRandomPolygonDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  if (m_mode == 0) setWindowTitle(QStringLiteral("ランダムな三角形"));
  if (m_mode == 1) setWindowTitle(QStringLiteral("ランダムな四角形"));
  // At least one cell across: the picture routines divide by the count.
  const int minimum = std::max(m_finenessMin, 1), maximum = std::max(m_finenessMax, minimum);
  SetValueSlider(1066, 1055, minimum, maximum, (minimum + maximum) / 2);
  return true;
}

CRandomPolygonDlg::PreviewImage CRandomPolygonDlg::Preview(const PreviewImage& region, const RowDone&) {
  // With no picture width, the divisions below cannot run, so the region is returned as it is. The
  // same happens for modes other than 0 and 1.
  if (m_imageWidth <= 0 || (m_mode != 0 && m_mode != 1)) return region;
  // The picture's cell width on the pane's scale.
  const int pane = GetDlgItem(kPreviewPane)->width();
  // Pane 200 wide, fineness 30 and picture 1000 wide give 6 across. A result of 0 is raised to 1
  // by PreviewRandomPolygons.
  const int across = pane * GetSliderPos(1066) / m_imageWidth;
  // The row count keeps the picture's aspect ratio: 6 across on a 1000×500 picture gives 3 down.
  const int down = across * m_imageHeight / m_imageWidth;
  return OnCells(region, [&](const CellRegion& s) { return zv::PreviewRandomPolygons(s, across, down, m_mode == 1); });
}
