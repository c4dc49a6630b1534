/*
 * Accepts typed text that is already a number in the range, or that more digits could still bring
 * into it; a text set by the program is not checked.
 */
#include "platform/int_range_validator.h"

#include <algorithm>

namespace zv {

IntRangeValidator::IntRangeValidator(int minimum, int maximum, QObject* parent)
    : QValidator(parent), minimum_(std::min(minimum, maximum)), maximum_(std::max(minimum, maximum)) {}

QValidator::State IntRangeValidator::validate(QString& input, int&) const {
  const bool negative = input.startsWith(u'-');
  if (negative && minimum_ >= 0) return Invalid;
  const QString digits = input.mid(negative ? 1 : 0);
  if (digits.isEmpty()) return Intermediate;
  // Texts of more than 12 digits are refused, which keeps toLongLong and the products below within
  // long long.
  if (digits.size() > 12) return Invalid;
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return Invalid;
  const long long magnitude = digits.toLongLong();
  const long long value = negative ? -magnitude : magnitude;
  if (value >= minimum_ && value <= maximum_) return Acceptable;
  // More digits make the magnitude m × 10^k .. m × 10^k + 10^k − 1: does any
  // such span meet the range?
  const long long limit = std::max(-minimum_, maximum_);
  // Example: for the range 100..500 and input "3", the span 30..39 misses and 300..399 meets the
  // range, so the result is Intermediate; the loop stops once m × 10^k passes the largest
  // magnitude allowed.
  for (long long scale = 10; magnitude * scale <= limit && scale <= 1000000000000LL; scale *= 10) {
    const long long low = magnitude * scale, high = magnitude * scale + scale - 1;
    const long long from = negative ? -high : low, to = negative ? -low : high;
    if (to >= minimum_ && from <= maximum_) return Intermediate;
  }
  return Invalid;
}

}  // namespace zv
