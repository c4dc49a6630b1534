// フィルタ > ノイズ, ぶれ, 明るさの and ロール: dots of noise, noise over the
// whole surface, the median that removes noise, the picture shifted against
// itself, the brightest or darkest value of a neighbourhood, and the picture
// rolled round a cylinder (which changes its width or height).
#include "dialogs/cell/roll_dlg.h"
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/tone/max_min_dlg.h"
#include "dialogs/tone/noise_dlg.h"
#include "dialogs/tone/shake_dlg.h"
#include "editing/edit_families.h"
#include "image/zv_image.h"

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979;

// The roll's arguments from the size it rolls round: the turn in pixels
// (angle × size / 360, formed through the double nearest 1/360) and the
// shade factor (a positive 陰影 lightens the edges).
int RollOffset(int angle, int size) { return int(double(static_cast<long long>(angle) * size) * 0.002777777777777778); }
double RollShade(int shading, int size) { return (double(-shading) / size) * 30.0; }

}  // namespace

std::vector<EditCommand> NoiseRollCommands() {
  const auto noiseRow = [](int id, const char* label, int mode, void (CZvImage::*routine)(int)) {
    return WithDialog<CSprayDlg>(
        id, label, [mode](CSprayDlg& d, const CZvImage&) { d.m_mode = mode; },
        [routine](CZvImage& m, const CSprayDlg& d) { (m.*routine)(d.m_value1); });
  };
  return {
      WithDialog<CNoiseDlg>(
          32842, "ノイズを加える", {},
          [](CZvImage& m, const CNoiseDlg& d) {
            if (d.m_noiseType == 1)
              m.NoiseDotsRandom(d.m_red, d.m_green, d.m_blue, d.m_size, d.m_size, d.m_roughness);
            else
              m.NoiseDotsGrid(d.m_red, d.m_green, d.m_blue, d.m_roughness, d.m_roughness, d.m_size, d.m_size);
          },
          kEditPlain, [](const CZvImage& m, const CNoiseDlg&) { return 3 * m.height; }),
      // Yellow dots, whatever the dialog says; Cancel stops it like any command.
      WithDialog<CNoiseDlg>(32843, "ノイズを加える", {},
                            [](CZvImage& m, const CNoiseDlg&) { m.NoiseDotsRandom(255, 255, 0, 3, 3, 100); }),
      Plain(32844, "ノイズを除去", [](CZvImage& m) { m.RemoveNoiseMedian(); }),
      noiseRow(33017, "ノイズ（全面カラー）", 16, &CZvImage::NoiseFullColor),
      noiseRow(33018, "ノイズ（全面グレー）", 17, &CZvImage::NoiseFullGray),
      WithDialog<CShakeDlg>(32853, "ぶれ", {},
                            [](CZvImage& m, const CShakeDlg& d) { m.ShakeOffset(d.m_offsetX, d.m_offsetY); }),
      WithDialog<CMaxMinDlg>(
          32855, "明るさの最大値", [](CMaxMinDlg& d, const CZvImage&) { d.m_mode = 0; },
          [](CZvImage& m, const CMaxMinDlg& d) { m.BrightnessMaxFilter(d.m_radius, d.m_shape); }),
      WithDialog<CMaxMinDlg>(
          32856, "明るさの最小値", [](CMaxMinDlg& d, const CZvImage&) { d.m_mode = 1; },
          [](CZvImage& m, const CMaxMinDlg& d) { m.BrightnessMinFilter(d.m_radius, d.m_shape); }),
      WithDialog<CRollDlg>(
          33015, "ロール（水平）", [](CRollDlg& d, const CZvImage&) { d.m_mode = 1; },
          [](CZvImage& m, const CRollDlg& d) {
            const int w = m.width;
            m.RollHorizontal(RollShade(d.m_shading, w), RollOffset(d.m_angle, w));
          },
          kEditRefit),
      WithDialog<CRollDlg>(
          33016, "ロール（垂直）", [](CRollDlg& d, const CZvImage&) { d.m_mode = 2; },
          [](CZvImage& m, const CRollDlg& d) {
            const int h = m.height;
            m.RollVertical(RollShade(d.m_shading, h), RollOffset(d.m_angle, h));
          },
          kEditRefit, [](const CZvImage& m, const CRollDlg&) { return 4 * int(m.height / (kPi + kPi)); }),
  };
}

}  // namespace zv
