// The arithmetic of a square integer kernel over 24-bit pixel rows: window
// sums of many pixels at once and the byte each sum turns into. Sums are
// 32-bit integers that wrap as such, so the order in which the terms are
// added does not change them: rows are summed across whole runs of pixels,
// in 16 bits wherever a row's terms cannot overflow them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace zv {

enum class KernelOutput {
  kClamped,   // the quotient, clamped to 0..255
  kUnsharp,   // trunc((1 + amount) × s − amount × quotient) clamped, s the pixel's own value
  kInverted,  // 255 − the quotient, clamped
};

// Turns a window sum into the byte written: the quotient sum / divisor
// truncated toward zero, then the output rule.
class KernelFinish {
 public:
  // bound: no window sum of the kernel exceeds it in magnitude.
  KernelFinish(int divisor, KernelOutput output, double amount, long long bound);

  // out[x] := the byte of acc[x] for x < bytes; sharp[x] is the pixel's own
  // value (kUnsharp only).
  void Run(const std::uint32_t* acc, const BYTE* sharp, BYTE* out, int bytes) const;

  long long Quotient(std::uint32_t raw) const {
    const std::int32_t sum = std::int32_t(raw);
    // A sum ≥ 0 over a divisor > 0 by multiplication: exact for every sum
    // below 2^31 (the product stays below 2^64).
    if (sum >= 0 && magic_ != 0) return (long long)((std::uint64_t(sum) * magic_) >> shift_);
    // −2^31 / −1 does not fit 32 bits: that one quotient is formed in 64.
    return divisor_ == -1 ? -(long long)sum : sum / divisor_;
  }

  // sharp: the pixel's own value (kUnsharp only).
  BYTE operator()(std::uint32_t raw, int sharp) const {
    const long long q = Quotient(raw);
    switch (output_) {
      case KernelOutput::kClamped:
        return BYTE(q < 0 ? 0 : (q > 255 ? 255 : q));
      case KernelOutput::kInverted: {
        const long long v = 255 - q;
        return BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
      }
      case KernelOutput::kUnsharp:
        break;
    }
    return Sharpened(q, sharp);
  }

 private:
  BYTE Sharpened(long long q, int sharp) const;

  int divisor_;
  KernelOutput output_;
  double amount_;
  std::uint64_t magic_ = 0;
  int shift_ = 0;
  bool small_;  // every sum and the divisor below 2^24 in magnitude
};

// A size × size kernel (size odd, e = (size − 1) / 2) and the facts about it
// that choose how its rows are summed.
class KernelWindow {
 public:
  KernelWindow(const short* kernel, int size);

  int Size() const { return size_; }
  // The largest magnitude a window sum of 8-bit values can reach.
  long long Bound() const { return bound_; }
  int Reach() const { return e_; }
  const short* Row(int r) const { return kernel_ + std::size_t(r) * size_; }

  // acc[0 .. 3n − 1] := the window sums of the n pixels from column j0 on,
  // where rows[r] is the start of the row kernel row r weighs. Columns
  // j0 − e .. j0 + n − 1 + e of those rows are read, so none may need
  // reflecting. For a kernel row r with leftOut[r] (the row being written in
  // place) the cells left of the centre column are left out; the caller adds
  // them pixel by pixel from what it has just written. leftOut may be null.
  void Sums(const BYTE* const* rows, const std::uint8_t* leftOut, int j0, int n, std::uint32_t* acc) const;

 private:
  enum class Lanes { kUnsigned16, kSigned16, kWide };

  void AddRow(int r, int fromColumn, const BYTE* values, int j0, int bytes, std::uint32_t* acc) const;
  void AddPair(int r, const BYTE* low, const BYTE* high, int j0, int bytes, std::uint32_t* acc) const;

  const short* kernel_;
  int size_, e_;
  bool paired_;  // upside-down symmetric, ≥ 0, a row over two pixels fits 16 bits
  long long bound_ = 0;
  std::vector<Lanes> lanes_;  // per row
};

}  // namespace zv
