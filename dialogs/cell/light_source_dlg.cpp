/*
 * Runs the light source and frame dialog on the whole picture shown in the pane. kModes, indexed
 * by m_mode, supplies each mode's title, size label, colour group and profile entry. A mouse
 * release in the pane goes to ClickPane, which stores the point in picture coordinates. Preview
 * then scales that point and the slider lengths into pane pixels before drawing.
 */
#include "dialogs/cell/light_source_dlg.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "dialogs/cell/light_source_preview.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"

namespace {

struct LightMode {
  const char* caption;
  const char* sizeLabel;
  const char* group;
  const char* entry;
};

constexpr LightMode kModes[] = {
    {"光源を追加（球体）", "光源の大きさ", "光源の色", "Light1_kyu"},
    {"光源を追加（クロスレーザー）", "光源の大きさ", "光源の色", "Light1_cross"},
    {"額縁", "額縁の幅", "額縁の色", "Light1_gaku"},
};

}  // namespace

CLightSourceDlg::CLightSourceDlg() : CEffectPreviewDlg(174, Variant::WholePicture) {
  SetWholePictureMargin(30);
  ExchangeSlider(1066, &m_size);
  ExchangeSlider(1067, &m_spread);
  if (zv::DialogPane* pane = GetPane(kThumbnailPane)) {
    pane->onMouseRelease = [this](QMouseEvent& e) {
      if (e.button() == Qt::LeftButton) ClickPane(int(e.position().x()), int(e.position().y()));
    };
  }
}

bool CLightSourceDlg::OnInitDialog() {
  const bool known = m_mode >= 0 && m_mode <= 2;
  // Only a known mode gets a colour choice, and it is set up before the base initialisation runs.
  if (known) UseColorChoice(1057, 1048, kModes[m_mode].entry, 0xFFFFFF);
  CEffectPreviewDlg::OnInitDialog();
  const CZvImage* picture = Picture();
  const int W = picture ? picture->width : 0, H = picture ? picture->height : 0;
  if (known) {
    setWindowTitle(QString::fromUtf8(kModes[m_mode].caption));
    SetDlgItemText(1185, QString::fromUtf8(kModes[m_mode].sizeLabel));
    SetDlgItemText(1204, QString::fromUtf8(kModes[m_mode].group));
  }
  m_lightX = W / 2;
  m_lightY = H / 2;
  if (m_mode == 2) {
    for (int id : {1067, 1056, 1184}) ShowDlgItem(id, false);
    // For an 800 × 600 picture, the frame width runs from 0 to 300 and starts at 30.
    SetValueSlider(1066, 1055, 0, std::min(W, H) / 2, std::min(W, H) / 20);
  } else {
    // The picture's diagonal sizes the sliders: 800 × 600 gives 1000, so size runs 0 to 100 from
    // 50 and spread runs 0 to 1000 from 500.
    const int d = int(std::sqrt(double(W) * W + double(H) * H));
    SetValueSlider(1066, 1055, 0, d / 10, d / 20);
    SetValueSlider(1067, 1056, 0, d, d / 2);
  }
  return true;
}

void CLightSourceDlg::ClickPane(int x, int y) {
  const CZvImage* picture = Picture();
  const float s = PaneScale();
  if (!picture || !(s > 0)) return;
  // Not kept inside: a release beside the picture puts the light there.
  m_lightX = int(x / s);
  // Pane rows run down and picture rows run up: at scale 0.5, pane row 100 is picture row 200 from
  // the top, which is row 400 from the bottom of a 600-row picture.
  m_lightY = picture->height - int(y / s);
  Repaint();
}

CLightSourceDlg::PreviewImage CLightSourceDlg::Preview(const PreviewImage& pane, const RowDone&) {
  const float s = PaneScale();
  // The sliders hold picture pixels; at scale 0.5, a size of 40 draws 20 pane pixels.
  const int size = int(GetSliderPos(1066) * s), spread = int(GetSliderPos(1067) * s);
  switch (m_mode) {
    case 0: return zv::PreviewSphere(pane, int(m_lightX * s), int(m_lightY * s), spread, size, m_red, m_green, m_blue);
    case 1: return zv::PreviewCrossLaser(pane, int(m_lightX * s), int(m_lightY * s), spread, size, m_red, m_green, m_blue);
    case 2: return zv::PreviewFrame(pane, size, m_red, m_green, m_blue);
    default: return pane;
  }
}
