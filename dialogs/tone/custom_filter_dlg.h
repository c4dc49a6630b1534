// カスタムフィルタ: an 11 × 11 kernel of whole numbers −255..255 typed into
// a grid of edits, and its divisor, the weight 1..3200. The region is
// previewed while プレビュー is checked, following the typing.
#pragma once

#include <array>

#include "dialogs/core/effect_preview_dlg.h"

class CCustomFilterDlg : public CEffectPreviewDlg {
 public:
  CCustomFilterDlg();

  // The edit of coefficient i (row i / 11 from the top, column i % 11).
  static int CoefficientId(int i);
  static constexpr int kWeightEdit = 1182;
  static constexpr int kResetButton = 1183;

  int m_weight = 1;                      // edit 1182, after OK
  std::array<int, 121> m_coefficients{};  // the grid, row by row, after OK

  // The identity kernel and weight 1 in the edits.
  void OnReset();

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
