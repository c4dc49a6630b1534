// Typing into a number edit that only takes what can still become a whole
// number within a range: "-" and a partly typed number pass while some more
// digits could bring them into the range; anything else is refused as it
// is typed. Texts set by the program are not checked.
#pragma once

#include <QValidator>

namespace zv {

class IntRangeValidator : public QValidator {
 public:
  IntRangeValidator(int minimum, int maximum, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;
  long long minimum() const { return minimum_; }
  long long maximum() const { return maximum_; }

 private:
  long long minimum_, maximum_;
};

}  // namespace zv
