#include "image/kernel_window.h"

#include <algorithm>
#include <cstdlib>

#include "image/zv_image.h"

namespace zv {
namespace {

// The calling thread's scratch lines, 16 bits a lane: sums of pixel pairs
// and the sums of one kernel row.
struct Scratch {
  std::vector<std::uint16_t> pair, part;
};

std::uint16_t* Lines(std::vector<std::uint16_t>& line, int count) {
  if (line.size() < std::size_t(count)) line.resize(std::size_t(count));
  return line.data();
}

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

}  // namespace

KernelFinish::KernelFinish(int divisor, KernelOutput output, double amount)
    : divisor_(divisor), output_(output), amount_(amount) {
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
    lanes_[r] = positive && sum * 255 <= 65535 ? Lanes::kUnsigned16
                : magnitude * 255 <= 32767  ? Lanes::kSigned16
                                            : Lanes::kWide;
  }
}

void KernelWindow::AddRow(int r, int fromColumn, const BYTE* values, int j0, int bytes, std::uint32_t* acc) const {
  const short* weights = Row(r);
  const BYTE* base = values + std::ptrdiff_t(j0 - e_) * 3;
  std::uint32_t* __restrict a = acc;
  if (lanes_[r] == Lanes::kWide) {
    for (int c = fromColumn; c < size_; ++c) {
      const int weight = weights[c];
      if (weight == 0) continue;
      const BYTE* __restrict p = base + c * 3;
      for (int x = 0; x < bytes; ++x) a[x] += std::uint32_t(weight * int(p[x]));
    }
    return;
  }
  std::uint16_t* __restrict part = Lines(ThreadScratch().part, bytes);
  std::fill(part, part + bytes, std::uint16_t(0));
  bool any = false;
  for (int c = fromColumn; c < size_; ++c) {
    const int weight = weights[c];
    if (weight == 0) continue;
    any = true;
    const BYTE* __restrict p = base + c * 3;
    for (int x = 0; x < bytes; ++x) part[x] = std::uint16_t(part[x] + weight * p[x]);
  }
  if (!any) return;
  if (lanes_[r] == Lanes::kSigned16)
    for (int x = 0; x < bytes; ++x) a[x] += std::uint32_t(std::int32_t(std::int16_t(part[x])));
  else
    for (int x = 0; x < bytes; ++x) a[x] += part[x];
}

void KernelWindow::AddPair(int r, const BYTE* low, const BYTE* high, int j0, int bytes, std::uint32_t* acc) const {
  const int span = bytes + (size_ - 1) * 3;
  Scratch& scratch = ThreadScratch();
  std::uint16_t* __restrict pair = Lines(scratch.pair, span);
  std::uint16_t* __restrict part = Lines(scratch.part, bytes);
  const BYTE* __restrict lo = low + std::ptrdiff_t(j0 - e_) * 3;
  const BYTE* __restrict hi = high + std::ptrdiff_t(j0 - e_) * 3;
  for (int x = 0; x < span; ++x) pair[x] = std::uint16_t(lo[x] + hi[x]);
  std::fill(part, part + bytes, std::uint16_t(0));
  const short* weights = Row(r);
  for (int c = 0; c < size_; ++c) {
    const int weight = weights[c];
    if (weight == 0) continue;
    const std::uint16_t* __restrict p = pair + c * 3;
    for (int x = 0; x < bytes; ++x) part[x] = std::uint16_t(part[x] + weight * p[x]);
  }
  std::uint32_t* __restrict a = acc;
  for (int x = 0; x < bytes; ++x) a[x] += part[x];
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
