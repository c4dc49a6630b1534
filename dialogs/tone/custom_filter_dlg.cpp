#include "dialogs/tone/custom_filter_dlg.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "dialogs/tone/blur_preview.h"

namespace {

constexpr int kCentre = 60;

// The leading whole number of a text, as the C library's atoi reads it (0
// when there is none).
int LeadingInt(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
  long long v = 0;
  for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) v = std::min(v * 10 + (t[i].unicode() - '0'), 1LL << 40);
  v = negative ? -v : v;
  return int(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
}

}  // namespace

int CCustomFilterDlg::CoefficientId(int i) {
  if (i < 3) return 1055 + i;
  if (i < 11) return 1061 + (i - 3);
  if (i < 118) return 1070 + (i - 11);
  return 1179 + (i - 118);
}

CCustomFilterDlg::CCustomFilterDlg() : CEffectPreviewDlg(139, Variant::Region, 1177, 1178) {
  m_coefficients[kCentre] = 1;
  // Each field is checked as it is read, so a bad one gets the focus.
  Exchange(kWeightEdit, &m_weight, 1, 3200);
  for (int i = 0; i < 121; ++i) Exchange(CoefficientId(i), &m_coefficients[std::size_t(i)], -255, 255);
  // A cell takes as it is typed only what can still end within the range.
  for (int i = 0; i < 121; ++i) LimitEditToRange(CoefficientId(i), -255, 255);
  // Every keystroke asks for a refresh; those made before it runs share it.
  OnChange(kWeightEdit, [this] { Repaint(); });
  for (int i = 0; i < 121; ++i) OnChange(CoefficientId(i), [this] { Repaint(); });
  OnClicked(kResetButton, [this] { OnReset(); });
  RepaintOnClick({kPreviewCheck});
}

bool CCustomFilterDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  CheckDlgButton(kPreviewCheck, 1);
  return true;
}

void CCustomFilterDlg::OnReset() {
  for (int i = 0; i < 121; ++i) SetDlgItemText(CoefficientId(i), QStringLiteral("0"));
  SetDlgItemText(CoefficientId(kCentre), QStringLiteral("1"));
  SetDlgItemText(kWeightEdit, QStringLiteral("1"));
}

CCustomFilterDlg::PreviewImage CCustomFilterDlg::Preview(const PreviewImage& region, const RowDone& rowDone) {
  if (!IsDlgButtonChecked(kPreviewCheck)) return region;
  // The texts as typed; while the weight or a coefficient lies outside the
  // range that OK accepts, the region shows unprocessed.
  const int divisor = LeadingInt(GetDlgItemText(kWeightEdit));
  if (divisor < 1 || divisor > 3200) return region;
  std::vector<short> kernel(121);
  for (int i = 0; i < 121; ++i) {
    const int coefficient = LeadingInt(GetDlgItemText(CoefficientId(i)));
    if (coefficient < -255 || coefficient > 255) return region;
    kernel[std::size_t(i)] = short(coefficient);
  }
  return zv::PreviewConvolve(region, kernel, 11, divisor, rowDone);
}
