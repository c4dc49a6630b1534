#include "image/kernel_window.h"

#include <algorithm>
#include <cstdlib>

#include "image/cpu_vectors.h"
#include "image/zv_image.h"

namespace zv {

KernelFinish::KernelFinish(int divisor, KernelOutput output, double amount, long long bound)
    : divisor_(divisor), output_(output), amount_(amount),
      small_(bound < (1 << 24) && divisor > -(1 << 24) && divisor < (1 << 24)) {
  if (divisor > 0) {
    // l = ceil(log2 divisor), m = floor(2^(31 + l) / divisor) + 1: then
    // m × divisor − 2^(31 + l) ≤ 2^l, which makes (s × m) >> (31 + l) the
    // exact quotient of every s below 2^31.
    int l = 0;
    while ((std::uint64_t(1) << l) < std::uint64_t(divisor)) ++l;
    shift_ = 31 + l;
    magic_ = (std::uint64_t(1) << shift_) / std::uint64_t(divisor) + 1;
  }
}

BYTE KernelFinish::Sharpened(long long q, int sharp) const {
  return BYTE(ClampByte((1 + amount_) * sharp - amount_ * double(q)));
}

namespace {

// Sum and divisor below 2^24 are exact in single precision, and the
// quotient of such numbers rounded once can only land on an integer that
// is the exact quotient (a quotient that is not whole lies at least
// 1 / |divisor| from every integer, farther than the rounding reaches), so
// truncating it gives the integer quotient: eight at a time.
[[gnu::always_inline]] inline void SmallQuotientsAt(const std::uint32_t* __restrict acc, float divisor, bool inverted,
                                                    BYTE* __restrict out, int bytes) {
  for (int x = 0; x < bytes; ++x) {
    int q = int(float(std::int32_t(acc[x])) / divisor);
    if (inverted) q = 255 - q;
    out[x] = BYTE(q < 0 ? 0 : (q > 255 ? 255 : q));
  }
}

__attribute__((target("avx2"))) void SmallQuotientsAvx2(const std::uint32_t* __restrict acc, float divisor,
                                                        bool inverted, BYTE* __restrict out, int bytes) {
  SmallQuotientsAt(acc, divisor, inverted, out, bytes);
}
void SmallQuotientsBase(const std::uint32_t* __restrict acc, float divisor, bool inverted, BYTE* __restrict out,
                        int bytes) {
  SmallQuotientsAt(acc, divisor, inverted, out, bytes);
}

void SmallQuotients(const std::uint32_t* acc, float divisor, bool inverted, BYTE* out, int bytes) {
  zv::ForVectorLevel(SmallQuotientsBase, SmallQuotientsAvx2, SmallQuotientsAvx2)(acc, divisor, inverted, out, bytes);
}

}  // namespace

void KernelFinish::Run(const std::uint32_t* acc, const BYTE* sharp, BYTE* out, int bytes) const {
  if (small_ && output_ != KernelOutput::kUnsharp) {
    SmallQuotients(acc, float(divisor_), output_ == KernelOutput::kInverted, out, bytes);
    return;
  }
  for (int x = 0; x < bytes; ++x) out[x] = (*this)(acc[x], sharp ? sharp[x] : 0);
}

KernelWindow::KernelWindow(const short* kernel, int size)
    : kernel_(kernel), size_(size), e_((size - 1) / 2), paired_(size > 1), lanes_(std::size_t(size)) {
  for (int r = 0; r < size; ++r) {
    long long sum = 0, magnitude = 0;
    bool positive = true;
    for (int c = 0; c < size; ++c) {
      const int w = Row(r)[c];
      sum += w;
      magnitude += std::abs(w);
      positive = positive && w >= 0;
      if (w != Row(size - 1 - r)[c]) paired_ = false;
    }
    if (!positive || sum * 2 * 255 > 65535) paired_ = false;
    bound_ += magnitude * 255;
    lanes_[r] = positive && sum * 255 <= 65535 ? Lanes::kUnsigned16
                : magnitude * 255 <= 32767  ? Lanes::kSigned16
                                            : Lanes::kWide;
  }
}

namespace {

// The taps of one kernel row over `bytes` bytes: acc[x] += Σ over c ≥ from
// of w[c] × v(x + 3c), where v is lo alone or lo + hi (two rows of the same
// weights). Blocks of 32 lanes are summed in 16 bits in registers, then
// added into acc; `widen` sign-extends the 16-bit sums of a row with
// negative weights. Compiled for wider vectors too, chosen when it runs.
[[gnu::always_inline]] inline void Taps16At(const short* w, int from, int size, const BYTE* lo, const BYTE* hi,
                                            int bytes, bool widen, std::uint32_t* __restrict acc) {
  constexpr int kBlock = 32;
  int x = 0;
  const auto block = [&](int count) {
    std::uint16_t t[kBlock] = {};
    for (int c = from; c < size; ++c) {
      const int weight = w[c];
      if (weight == 0) continue;
      const BYTE* __restrict p = lo + x + 3 * c;
      if (hi) {
        const BYTE* __restrict q = hi + x + 3 * c;
        for (int k = 0; k < count; ++k) t[k] = std::uint16_t(t[k] + weight * (p[k] + q[k]));
      } else {
        for (int k = 0; k < count; ++k) t[k] = std::uint16_t(t[k] + weight * p[k]);
      }
    }
    if (widen)
      for (int k = 0; k < count; ++k) acc[x + k] += std::uint32_t(std::int32_t(std::int16_t(t[k])));
    else
      for (int k = 0; k < count; ++k) acc[x + k] += t[k];
  };
  for (; x + kBlock <= bytes; x += kBlock) block(kBlock);
  if (x < bytes) block(bytes - x);
}

// The same in 32 bits, for rows whose sums could overflow 16.
[[gnu::always_inline]] inline void Taps32At(const short* w, int from, int size, const BYTE* lo, int bytes,
                                            std::uint32_t* __restrict acc) {
  for (int c = from; c < size; ++c) {
    const int weight = w[c];
    if (weight == 0) continue;
    const BYTE* __restrict p = lo + 3 * c;
    for (int x = 0; x < bytes; ++x) acc[x] += std::uint32_t(weight * int(p[x]));
  }
}

__attribute__((target("avx2"))) void Taps16Avx2(const short* w, int from, int size, const BYTE* lo, const BYTE* hi,
                                                int bytes, bool widen, std::uint32_t* __restrict acc) {
  Taps16At(w, from, size, lo, hi, bytes, widen, acc);
}
void Taps16Base(const short* w, int from, int size, const BYTE* lo, const BYTE* hi, int bytes, bool widen,
                std::uint32_t* __restrict acc) {
  Taps16At(w, from, size, lo, hi, bytes, widen, acc);
}
__attribute__((target("avx2"))) void Taps32Avx2(const short* w, int from, int size, const BYTE* lo, int bytes,
                                                std::uint32_t* __restrict acc) {
  Taps32At(w, from, size, lo, bytes, acc);
}
void Taps32Base(const short* w, int from, int size, const BYTE* lo, int bytes, std::uint32_t* __restrict acc) {
  Taps32At(w, from, size, lo, bytes, acc);
}

void Taps16(const short* w, int from, int size, const BYTE* lo, const BYTE* hi, int bytes, bool widen,
            std::uint32_t* acc) {
  zv::ForVectorLevel(Taps16Base, Taps16Avx2, Taps16Avx2)(w, from, size, lo, hi, bytes, widen, acc);
}
void Taps32(const short* w, int from, int size, const BYTE* lo, int bytes, std::uint32_t* acc) {
  zv::ForVectorLevel(Taps32Base, Taps32Avx2, Taps32Avx2)(w, from, size, lo, bytes, acc);
}

}  // namespace

void KernelWindow::AddRow(int r, int fromColumn, const BYTE* values, int j0, int bytes, std::uint32_t* acc) const {
  const BYTE* base = values + std::ptrdiff_t(j0 - e_) * 3;
  if (lanes_[r] == Lanes::kWide)
    Taps32(Row(r), fromColumn, size_, base, bytes, acc);
  else
    Taps16(Row(r), fromColumn, size_, base, nullptr, bytes, lanes_[r] == Lanes::kSigned16, acc);
}

void KernelWindow::AddPair(int r, const BYTE* low, const BYTE* high, int j0, int bytes, std::uint32_t* acc) const {
  const std::ptrdiff_t start = std::ptrdiff_t(j0 - e_) * 3;
  Taps16(Row(r), 0, size_, low + start, high + start, bytes, false, acc);
}

void KernelWindow::Sums(const BYTE* const* rows, const std::uint8_t* leftOut, int j0, int n, std::uint32_t* acc) const {
  const int bytes = 3 * n;
  std::fill(acc, acc + bytes, 0u);
  const auto own = [leftOut](int r) { return leftOut && leftOut[r] != 0; };
  bool pairs = paired_;
  for (int r = 0; pairs && r < size_; ++r)
    if (r != e_ && own(r)) pairs = false;
  if (pairs) {
    // Rows r and size − 1 − r carry the same weights: their pixels are
    // added first, then weighed once.
    for (int r = 0; r < e_; ++r) AddPair(r, rows[r], rows[size_ - 1 - r], j0, bytes, acc);
    AddRow(e_, own(e_) ? e_ : 0, rows[e_], j0, bytes, acc);
    return;
  }
  for (int r = 0; r < size_; ++r) AddRow(r, own(r) ? e_ : 0, rows[r], j0, bytes, acc);
}

}  // namespace zv
