// フィルタ > ガラス (faceted glass, pyramid), 質感 (molten metal) and アート
// (painting, illustration) commands with their own dialogs.
#include "dialogs/cell/glass_texture_dlgs.h"
#include "editing/edit_families.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// The molten metals: the result blurred in the overlay softness times with
// the pyramid kernel, the blur made the source, then the metal tone.
EditCommand MoltenMetal(int id, const char* label, int mode, int extraHeights) {
  return WithDialog<CLiquidDlg>(
      id, label, [mode](CLiquidDlg& d, const CZvImage&) { d.m_mode = mode; },
      [mode](CZvImage& m, const CLiquidDlg& d) {
        m.CopyResultToOverlay();
        for (int pass = 0; pass < d.m_softnessOrEffect; ++pass) m.ConvolveOverlay(fx::PyramidKernel11, 11, 472);
        m.CopyOverlayToSource();
        m.FreeOverlay();
        if (mode == 0)
          m.MetalGray(80 - d.m_glossLevel);
        else
          m.MetalColor(80 - d.m_glossLevel);
      },
      kEditPlain,
      [extraHeights](const CZvImage& m, const CLiquidDlg& d) { return (d.m_softnessOrEffect + extraHeights) * m.height; });
}

}  // namespace

std::vector<EditCommand> GlassTextureCommands() {
  return {
      WithDialog<CGlassDlg>(32867, "ガラス効果", {}, [](CZvImage& m, const CGlassDlg& d) {
        if (d.m_shape == 0) m.GlassTriangles(d.m_cellWidth, d.m_cellLength);
        if (d.m_shape == 1) m.GlassDiamonds(d.m_cellWidth, d.m_cellLength);
        if (d.m_shape == 2) m.GlassHexagons(d.m_cellWidth, d.m_cellLength);
      }),
      WithDialog<CPyramidDlg>(32872, "四角錘", {}, [](CZvImage& m, const CPyramidDlg& d) {
        m.GlassPyramid(4 * d.m_blockWidth, 4 * d.m_blockLength, d.m_centerX, d.m_centerY);
      }),
      MoltenMetal(32917, "溶けた金属（グレー）", 0, 3),
      MoltenMetal(32918, "溶けた金属（カラー）", 1, 2),
      WithDialog<CPaintingDlg>(32866, "絵画", {}, [](CZvImage& m, const CPaintingDlg& d) { m.RankFilter(d.m_radius, d.m_rank); }),
      WithDialog<CLiquidDlg>(
          32919, "イラスト", [](CLiquidDlg& d, const CZvImage&) { d.m_mode = 2; },
          [](CZvImage& m, const CLiquidDlg& d) { m.ArtIllustration(80 - d.m_glossLevel, d.m_softnessOrEffect); },
          kEditPlain, [](const CZvImage& m, const CLiquidDlg&) { return 3 * m.height; }),
  };
}

}  // namespace zv
