// フィルタ > ガラス, 光の拡散, 光源を追加, 変形 > ボタン, その他 > 額縁, 質感
// and アート: glass, light, relief, texture and art commands.
#include <algorithm>

#include "dialogs/cell/button_effect_dlg.h"
#include "dialogs/cell/glass_texture_dlgs.h"
#include "dialogs/cell/light_diffusion_dlg.h"
#include "dialogs/cell/light_source_dlg.h"
#include "dialogs/cell/metal_dlg.h"
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/cell/washi_dlg.h"
#include "editing/edit_families.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// The molten metals: the result blurred in the overlay softness times with
// the pyramid kernel, the blur made the source, then the metal tone.
EditCommand MoltenMetal(int id, const char* label, int mode, int extraHeights) {
  // Both molten metals use CLiquidDlg with the given mode; the range is softness passes plus
  // extraHeights, times the height, e.g. softness 4 and extra 3 on 200 rows gives 1400.
  return WithDialog<CLiquidDlg>(
      id, label, [mode](CLiquidDlg& d, const CZvImage&) { d.m_mode = mode; },
      [mode](CZvImage& m, const CLiquidDlg& d) {
        // The blur works on a copy of the result in the overlay, so each pass convolves the
        // previous pass's output; with softness 0 the overlay goes back unchanged.
        m.CopyResultToOverlay();
        // The kernel is 11 wide with divisor 472; a softness of zero or less runs no pass.
        for (int pass = 0; pass < d.m_softnessOrEffect; ++pass) m.ConvolveOverlay(fx::PyramidKernel11, 11, 472);
        // The blurred overlay becomes the source that the metal tone reads, and the overlay is
        // freed before that tone runs.
        m.CopyOverlayToSource();
        m.FreeOverlay();
        // Here mode 0 picks grey and 1 colour, the reverse of Metal below; the gloss is taken from
        // 80, so a gloss of 30 passes 50.
        if (mode == 0)
          m.MetalGray(80 - d.m_glossLevel);
        else
          m.MetalColor(80 - d.m_glossLevel);
      },
      kEditPlain,
      [extraHeights](const CZvImage& m, const CLiquidDlg& d) { return (d.m_softnessOrEffect + extraHeights) * m.height; });
}

// Degrees as the commands turn them into radians.
double Radians(int degrees) { return double(degrees) * 3.14159265358979 * (1.0 / 180); }

// A command on the spray dialog in that mode; range(picture) as in WithDialog.
EditCommand Spray(int id, const char* label, int mode, std::function<void(CZvImage&, const CSprayDlg&)> run,
                  std::function<int(const CZvImage&, const CSprayDlg&)> range = {}) {
  // Setup only sets the spray dialog's mode; an empty range keeps the default of twice the height.
  return WithDialog<CSprayDlg>(id, label, [mode](CSprayDlg& d, const CZvImage&) { d.m_mode = mode; }, std::move(run),
                               kEditPlain, std::move(range));
}

// Light-source rows pass no range, so their progress range is twice the height; the mode is set on
// the dialog before it shows.
EditCommand LightSource(int id, const char* label, int mode, std::function<void(CZvImage&, const CLightSourceDlg&)> run) {
  return WithDialog<CLightSourceDlg>(id, label, [mode](CLightSourceDlg& d, const CZvImage&) { d.m_mode = mode; },
                                     std::move(run));
}

// The progress range is heights times the picture's height; the table passes 3 for grey and 2 for
// colour.
EditCommand Metal(int id, const char* label, int mode, int heights) {
  return WithDialog<CMetalDlg>(
      id, label, [mode](CMetalDlg& d, const CZvImage&) { d.m_mode = mode; },
      [mode](CZvImage& m, const CMetalDlg& d) {
        // Mode 1 is grey, any other mode colour, with the gloss taken from 80 as in the molten
        // metals.
        if (mode == 1)
          m.MetalGray(80 - d.m_gloss);
        else
          m.MetalColor(80 - d.m_gloss);
      },
      kEditPlain, [heights](const CZvImage& m, const CMetalDlg&) { return heights * m.height; });
}

}  // namespace

// Rows given {} as setup show their dialog with its own presets, since WithDialog skips an empty
// setup.
std::vector<EditCommand> GlassTextureCommands() {
  return {
      WithDialog<CGlassDlg>(32867, "ガラス効果", {}, [](CZvImage& m, const CGlassDlg& d) {
        // Shapes 0, 1 and 2 pick triangles, diamonds or hexagons; any other shape runs no routine.
        if (d.m_shape == 0) m.GlassTriangles(d.m_cellWidth, d.m_cellLength);
        if (d.m_shape == 1) m.GlassDiamonds(d.m_cellWidth, d.m_cellLength);
        if (d.m_shape == 2) m.GlassHexagons(d.m_cellWidth, d.m_cellLength);
      }),
      Spray(32913, "ブロックガラス", 2, [](CZvImage& m, const CSprayDlg& d) { m.GlassBlock(d.m_value1); }),
      WithDialog<CPyramidDlg>(32872, "四角錘", {}, [](CZvImage& m, const CPyramidDlg& d) {
        // The dialog's block size is multiplied by four before it is passed, e.g. 5 × 3 becomes 20
        // × 12.
        m.GlassPyramid(4 * d.m_blockWidth, 4 * d.m_blockLength, d.m_centerX, d.m_centerY);
      }),
      Spray(32912, "カットガラス（縦横）", 1, [](CZvImage& m, const CSprayDlg& d) { m.GlassCutBoth(d.m_value1); }),
      Spray(33004, "カットガラス（水平）", 14, [](CZvImage& m, const CSprayDlg& d) { m.GlassCutHorizontal(d.m_value1); }),
      Spray(33005, "カットガラス（垂直）", 15, [](CZvImage& m, const CSprayDlg& d) { m.GlassCutVertical(d.m_value1); }),
      WithDialog<CDiffuseLineDlg>(32868, "光の拡散（ライン）", {}, [](CZvImage& m, const CDiffuseLineDlg& d) {
        // Radians turns the dialog's degrees into radians, e.g. 90 becomes about 1.5708; the
        // threshold is narrowed to a byte, so only its low eight bits reach the routine.
        m.LightDiffuseLine(d.m_radius, Radians(d.m_angle), BYTE(d.m_threshold));
      }),
      WithDialog<CDiffuseCrossDlg>(32869, "光の拡散（クロス）", {}, [](CZvImage& m, const CDiffuseCrossDlg& d) {
        m.LightDiffuseCross(d.m_radius, Radians(d.m_angle1), Radians(d.m_angle2), BYTE(d.m_threshold));
      }),
      WithDialog<CDiffuseSnowDlg>(32870, "光の拡散（スノー）", {}, [](CZvImage& m, const CDiffuseSnowDlg& d) {
        // Each of the three angles is converted on its own before the call.
        m.LightDiffuseSnow(d.m_radius, Radians(d.m_angle1), Radians(d.m_angle2), Radians(d.m_angle3),
                           BYTE(d.m_threshold));
      }),
      WithDialog<CDiffuseCloudDlg>(32871, "光の拡散（クラウド）", {}, [](CZvImage& m, const CDiffuseCloudDlg& d) {
        // The cloud takes no angle, only the radius and the byte threshold.
        m.LightDiffuseCloud(d.m_radius, BYTE(d.m_threshold));
      }),
      LightSource(32909, "光源を追加（球体）", 0,
                  [](CZvImage& m, const CLightSourceDlg& d) {
                    m.LightSourceSphere(d.m_lightX, d.m_lightY, d.m_spread, d.m_size, d.m_red, d.m_green, d.m_blue);
                  }),
      LightSource(32910, "光源を追加（クロスレーザー）", 1,
                  [](CZvImage& m, const CLightSourceDlg& d) {
                    m.LightSourceCrossLaser(d.m_lightX, d.m_lightY, d.m_spread, d.m_size, d.m_red, d.m_green,
                                            d.m_blue);
                  }),
      WithDialog<CButtonEffectDlg>(32934, "ボタン", {}, [](CZvImage& m, const CButtonEffectDlg& d) {
        m.ButtonBevel(d.m_bevel, d.m_sideLight, d.m_topLight);
      }),
      LightSource(32935, "額縁", 2,
                  [](CZvImage& m, const CLightSourceDlg& d) { m.PictureFrame(d.m_size, d.m_red, d.m_green, d.m_blue); }),
      Metal(32914, "金属（グレー）", 1, 3),
      Metal(32922, "金属（カラー）", 0, 2),
      MoltenMetal(32917, "溶けた金属（グレー）", 0, 3),
      MoltenMetal(32918, "溶けた金属（カラー）", 1, 2),
      Spray(33062, "パール", 22, [](CZvImage& m, const CSprayDlg& d) { m.Pearl(d.m_value1); },
            [](const CZvImage& m, const CSprayDlg&) { return 9 * m.height; }),
      Spray(32989, "砂絵", 3, [](CZvImage& m, const CSprayDlg& d) { m.ArtSandPicture(d.m_value1); }),
      Spray(33047, "砂絵（単一色・白ベース）", 20,
            [](CZvImage& m, const CSprayDlg& d) { m.ArtSandMonoWhite(d.m_value1, d.m_color); }),
      Spray(33048, "砂絵（単一色・黒ベース）", 21,
            [](CZvImage& m, const CSprayDlg& d) { m.ArtSandMonoBlack(d.m_value1, d.m_color); }),
      WithDialog<CPaintingDlg>(32866, "絵画", {}, [](CZvImage& m, const CPaintingDlg& d) { m.RankFilter(d.m_radius, d.m_rank); }),
      Spray(33000, "油絵", 11, [](CZvImage& m, const CSprayDlg& d) { m.ArtOilPaint(d.m_value1, d.m_value2); }),
      // 和紙: the spray, its result made the source, then the rank filter; a
      // spray range of at least 1 on pictures too small for the slider's.
      WithDialog<CWashiDlg>(
          32936, "和紙", {},
          [](CZvImage& m, const CWashiDlg& d) {
            // Order matters: the sprayed result is copied to the source first, so the rank filter
            // reads the sprayed picture rather than the picture as it was.
            m.SprayUniform(std::max(d.m_roughness, 1));
            m.CopyResultToSource();
            // The rank filter works on the sprayed picture with the dialog's radius and rank; the
            // range is radius plus five heights, e.g. radius 3 on 100 rows gives 800.
            m.RankFilter(d.m_radius, d.m_rank);
          },
          kEditPlain, [](const CZvImage& m, const CWashiDlg& d) { return (d.m_radius + 5) * m.height; }),
      WithDialog<CLiquidDlg>(
          32919, "イラスト", [](CLiquidDlg& d, const CZvImage&) { d.m_mode = 2; },
          [](CZvImage& m, const CLiquidDlg& d) { m.ArtIllustration(80 - d.m_glossLevel, d.m_softnessOrEffect); },
          kEditPlain, [](const CZvImage& m, const CLiquidDlg&) { return 3 * m.height; }),
  };
}

}  // namespace zv
