/*
 * Sets up the pile dialog for its twelve modes and previews through PreviewPileMode. Tile modes
 * 4..7 relabel controls and give slider 1067 a 2..100 range. The other modes give it 0..255 and
 * hide slider 1068 and its labels. A click on either radio button repaints the preview.
 */
#include "dialogs/cell/pile_dlg.h"

#include "dialogs/cell/pile_preview.h"

namespace {

const char* const kCaptions[12] = {
    "パイル（左から右へ）", "パイル（右から左へ）", "パイル（上から下へ）", "パイル（下から上へ）",
    "ランダムタイル（左から右へ）", "ランダムタイル（右から左へ）", "ランダムタイル（上から下へ）", "ランダムタイル（下から上へ）",
    "明るさパイル（左から右へ）", "明るさパイル（右から左へ）", "明るさパイル（上から下へ）", "明るさパイル（下から上へ）",
};

}  // namespace

CPileDlg::CPileDlg() : CEffectPreviewDlg(195, Variant::Region) {
  ExchangeSlider(1066, &m_length);
  ExchangeSlider(1067, &m_shadingOrThickness);
  ExchangeSlider(1068, &m_tileShading);
  ExchangeRadio(1059, &m_gloss);
  RepaintOnClick({1059, 1060});
}

bool CPileDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  const bool tiles = m_mode >= 4 && m_mode <= 7;
  if (m_mode >= 0 && m_mode <= 11) setWindowTitle(QString::fromUtf8(kCaptions[m_mode]));
  SetValueSlider(1066, 1055, 2, 100, 10);
  if (tiles) {
    // Modes 4 and 5 scan rows and 6 and 7 scan columns, so the two labels swap.
    const bool rows = m_mode <= 5;
    SetDlgItemText(1185, QString::fromUtf8(rows ? "幅" : "高さ"));
    SetDlgItemText(1184, QString::fromUtf8(rows ? "高さ" : "幅"));
    SetDlgItemText(1204, QString::fromUtf8("明暗"));
    SetValueSlider(1067, 1056, 2, 100, 10);
  } else {
    SetValueSlider(1067, 1056, 0, 255, 100);
    for (int id : {1068, 1204, 1057}) ShowDlgItem(id, false);
  }
  SetValueSlider(1068, 1057, 1, 255, 100);
  // 光沢あり starts checked.
  CheckDlgButton(1059, 1);
  return true;
}

CPileDlg::PreviewImage CPileDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewPileMode(m_mode, region, GetSliderPos(1066), GetSliderPos(1067), GetSliderPos(1068),
                             IsDlgButtonChecked(1059) != 0);
}
