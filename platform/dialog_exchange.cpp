// Data exchange of value members with controls, and the number readers.
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

#include "platform/dialog_controls_p.h"
#include "platform/ui_seam.h"

namespace zv {
namespace {

// Only space and tab count as blanks for the strict reader; AtoiText skips any Unicode space
// instead.
bool IsBlank(QChar c) { return c == ' ' || c == '\t'; }

// Reads [sign] digits from text at i, saturating at the int limits.
bool ReadDigits(const QString& text, int& i, int* value) {
  // A lone sign reads no digits and returns false, though i has moved past the sign. The limit for
  // a negative number is one larger, so "-2147483648" reads exactly. "99999999999" saturates at
  // 2147483647.
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const int start = i;
  long long magnitude = 0;
  const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Capping at limit on each step keeps magnitude*10 + 9 well inside long long.
    magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - '0'));
    ++i;
  }
  *value = static_cast<int>(negative ? -magnitude : magnitude);
  return i > start;
}

QString RangeText(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// Reads the leading number and ignores the rest without error: "  12abc" gives 12, "abc" gives 0.
int AtoiText(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  int value = 0;
  ReadDigits(text, i, &value);
  return value;
}

// The whole text must be one integer, optionally with blanks around it. " -7 " gives -7, while
// "7x" or "" give false and leave *value untouched. Out-of-range digits saturate rather than fail.
bool ParseIntStrict(const QString& text, int* value) {
  int i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  int v = 0;
  if (!ReadDigits(text, i, &v)) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i != text.size()) return false;
  *value = v;
  return true;
}

bool ParseDoubleStrict(const QString& text, double* value) {
  bool ok = false;
  // The C locale makes '.' the decimal point whatever the user's locale; infinity and NaN are
  // refused below.
  const double v = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Each call appends a binding; UpdateData walks them in this order, so the first bad field is the
// one reported. The stored pointer must stay valid for every later UpdateData.
void DialogControls::Exchange(int id, int* value) { bindings_.push_back({Binding::Int, id, value}); }
void DialogControls::Exchange(int id, int* value, int minimum, int maximum, const QString& fieldName) {
  bindings_.push_back({Binding::IntRange, id, value, double(minimum), double(maximum), 0, fieldName});
}
void DialogControls::Exchange(int id, double* value, double minimum, double maximum) {
  bindings_.push_back({Binding::Double, id, value, minimum, maximum});
}
void DialogControls::ExchangeText(int id, QString* value, int maxLength) {
  bindings_.push_back({Binding::Text, id, value, 0, 0, maxLength});
}
void DialogControls::ExchangeCheck(int id, int* value) { bindings_.push_back({Binding::Check, id, value}); }
void DialogControls::ExchangeRadio(int id, int* value) { bindings_.push_back({Binding::Radio, id, value}); }
void DialogControls::ExchangeSlider(int id, int* value) { bindings_.push_back({Binding::Slider, id, value}); }

void DialogControls::Fail(Control& control, const QString& message) {
  MessageBox(message, MB_OK, MB_ICONWARNING);
  control.widget->setFocus(Qt::OtherFocusReason);
  // Selecting a line edit's text lets the user type the correction over it.
  if (auto* edit = qobject_cast<QLineEdit*>(control.widget)) edit->selectAll();
}

// With save false, members are written into controls; with save true, controls are read into
// members. Ids without a control are skipped. A save stops at the first invalid field and returns
// false, with members of earlier bindings already updated.
bool DialogControls::UpdateData(bool save) {
  for (const Binding& b : bindings_) {
    Control* c = Find(b.id);
    if (!c) continue;
    // Used only by the int-backed kinds: Int, IntRange, Check, Radio and Slider.
    auto* intValue = static_cast<int*>(b.value);
    switch (b.kind) {
      case Binding::Int:
      case Binding::IntRange: {
        if (!save) {
          SetDlgItemInt(b.id, *intValue);
          break;
        }
        const QString head = b.fieldName.isEmpty() ? QString() : b.fieldName + QLatin1Char('\n');
        int v = 0;
        if (!ParseIntStrict(GetDlgItemText(b.id), &v)) {
          Fail(*c, head + QStringLiteral("整数を入力してください。"));
          return false;
        }
        // The bounds are compared as doubles; with 1..100, an entry of 0 or 101 fails.
        if (b.kind == Binding::IntRange && (v < b.minimum || v > b.maximum)) {
          Fail(*c, head + QStringLiteral("%1 から %2 までの整数を入力してください。")
                              .arg(static_cast<int>(b.minimum))
                              .arg(static_cast<int>(b.maximum)));
          return false;
        }
        *intValue = v;
        break;
      }
      case Binding::Double: {
        auto* doubleValue = static_cast<double*>(b.value);
        if (!save) {
          SetDlgItemText(b.id, QString::number(*doubleValue, 'g', 15));
          break;
        }
        double v = 0;
        if (!ParseDoubleStrict(GetDlgItemText(b.id), &v)) {
          Fail(*c, QStringLiteral("数値を入力してください。"));
          return false;
        }
        if (v < b.minimum || v > b.maximum) {
          Fail(*c, QStringLiteral("%1 から %2 までの数値を入力してください。").arg(RangeText(b.minimum), RangeText(b.maximum)));
          return false;
        }
        *doubleValue = v;
        break;
      }
      case Binding::Text: {
        auto* text = static_cast<QString*>(b.value);
        auto* edit = qobject_cast<QLineEdit*>(c->widget);
        if (!save) {
          // The limit is set on load for line edits only, so the save still checks the length.
          if (edit && b.maxLength > 0) edit->setMaxLength(b.maxLength);
          SetDlgItemText(b.id, *text);
          break;
        }
        const QString v = GetDlgItemText(b.id);
        if (b.maxLength > 0 && v.size() > b.maxLength) {
          Fail(*c, QStringLiteral("%1 文字以内で入力してください。").arg(b.maxLength));
          return false;
        }
        *text = v;
        break;
      }
      case Binding::Check:
        if (save) *intValue = IsDlgButtonChecked(b.id);
        else CheckDlgButton(b.id, *intValue == 1 || *intValue == 2);
        break;
      case Binding::Radio:
        if (save) *intValue = GetRadioIndex(b.id);
        else SetRadioIndex(b.id, *intValue);
        break;
      case Binding::Slider:
        if (save) *intValue = GetSliderPos(b.id);
        else SetSliderPos(b.id, *intValue);
        break;
    }
  }
  return true;
}

}  // namespace zv
