#include "image/kernel_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/parallel_bands.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/parallel_wavefront.h"
#include "platform/row_step.h"

namespace zv {
namespace {

using fx::ReflectIndex;

// A band [begin, end) of rows or columns.
struct Band {
  int begin, end;
  int Count() const { return end - begin; }
};

// Pixels summed in one go: enough to pay for setting up the rows, few
// enough for the sums to stay in the first-level cache.
constexpr int kRun = 256;
// The in-place interior is shared out in tiles of this many rows and
// (slanted) columns.
constexpr int kTileRows = 16;
constexpr int kTileColumns = 128;
// Rows handed to a thread at a time from a separate source.
constexpr int kBandRows = 4;

template <class T>
T* ThreadLine(std::vector<T>& line, std::size_t count) {
  if (line.size() < count) line.resize(count);
  return line.data();
}

class Pass {
 public:
  explicit Pass(const KernelPass& p)
      : p_(p), window_(p.kernel, p.size), finish_(p.divisor, p.output, p.amount, window_.Bound()),
        e_(window_.Reach()) {
    rowOffsets_.resize(std::size_t(p.height) + 2 * std::size_t(e_));
    for (std::size_t t = 0; t < rowOffsets_.size(); ++t)
      rowOffsets_[t] = std::size_t(ReflectIndex(int(t) - e_, p.height)) * std::size_t(p.stride);
    colOffsets_.resize(std::size_t(p.width) + 2 * std::size_t(e_));
    for (std::size_t t = 0; t < colOffsets_.size(); ++t)
      colOffsets_[t] = std::size_t(ReflectIndex(int(t) - e_, p.width)) * 3;
  }

  void Run() const {
    // Bottom, middle and top bands; each pixel lies in exactly one, also
    // when the picture is smaller than the kernel.
    const auto bands = [this](int n) {
      const int low = std::min(e_, n);
      return std::array<Band, 3>{Band{0, low}, Band{e_, std::max(e_, n - e_)}, Band{std::max(n - e_, low), n}};
    };
    const auto rows = bands(p_.height), cols = bands(p_.width);
    if (p_.src == p_.dst)
      InPlace(rows, cols);
    else
      Separate(rows, cols);
  }

 private:
  // The rows that kernel rows 0 .. size − 1 weigh for pixel row i.
  const BYTE* const* RowsFor(int i, const BYTE* base) const {
    thread_local std::vector<const BYTE*> rows;
    const BYTE** out = ThreadLine(rows, std::size_t(p_.size));
    for (int r = 0; r < p_.size; ++r) out[r] = base + rowOffsets_[std::size_t(i) + r];
    return out;
  }

  // One pixel with every index reflected, from the buffer as it stands.
  void MirroredPixel(int i, int j) const {
    const BYTE* base = p_.src;
    std::uint32_t sum[3] = {0, 0, 0};
    for (int r = 0; r < p_.size; ++r) {
      const BYTE* row = base + rowOffsets_[std::size_t(i) + r];
      const short* k = window_.Row(r);
      const std::size_t* cols = colOffsets_.data() + j;
      for (int c = 0; c < p_.size; ++c) {
        const BYTE* q = row + cols[c];
        const int w = k[c];
        sum[0] += std::uint32_t(w * int(q[0]));
        sum[1] += std::uint32_t(w * int(q[1]));
        sum[2] += std::uint32_t(w * int(q[2]));
      }
    }
    const std::size_t at = std::size_t(i) * p_.stride + std::size_t(j) * 3;
    for (int ch = 0; ch < 3; ++ch) p_.dst[at + ch] = finish_(sum[ch], p_.src[at + ch]);
  }

  void MirroredRegion(Band rows, Band cols) const {
    for (int i = rows.begin; i < rows.end; ++i)
      for (int j = cols.begin; j < cols.end; ++j) MirroredPixel(i, j);
  }

  // ---- from a separate source ----

  // Row i whole: the columns whose windows need no reflection in runs, the
  // others pixel by pixel.
  void SeparateRow(int i, Band left, Band middle, Band right) const {
    const BYTE* const* rows = RowsFor(i, p_.src);
    thread_local std::vector<std::uint32_t> sums;
    std::uint32_t* acc = ThreadLine(sums, std::size_t(kRun) * 3);
    const std::size_t line = std::size_t(i) * p_.stride;
    for (int j0 = middle.begin; j0 < middle.end; j0 += kRun) {
      const int n = std::min(kRun, middle.end - j0);
      window_.Sums(rows, nullptr, j0, n, acc);
      const std::size_t at = line + std::size_t(j0) * 3;
      finish_.Run(acc, p_.src + at, p_.dst + at, 3 * n);
    }
    for (int j = left.begin; j < left.end; ++j) MirroredPixel(i, j);
    for (int j = right.begin; j < right.end; ++j) MirroredPixel(i, j);
  }

  void Separate(const std::array<Band, 3>& rows, const std::array<Band, 3>& cols) const {
    const Band middle = rows[1];
    fx::ParallelBandsStepped(middle.Count(), kBandRows, 1, [&](int first, int end) {
      for (int i = middle.begin + first; i < middle.begin + end; ++i) SeparateRow(i, cols[0], cols[1], cols[2]);
    });
    std::vector<int> edgeRows;
    for (const Band& b : {rows[0], rows[2]})
      for (int i = b.begin; i < b.end; ++i) edgeRows.push_back(i);
    fx::ParallelQuiet(int(edgeRows.size()), [&](int k) { SeparateRow(edgeRows[std::size_t(k)], cols[0], cols[1], cols[2]); });
  }

  // ---- in place ----

  // Pixels j0 .. j0 + n − 1 of row i in place, left to right; their windows
  // need no column reflected. The rows other than row i itself do not change
  // meanwhile, nor does row i from each pixel rightward: all of that is
  // summed at once, and only the cells left of each pixel in row i, which
  // the run itself has just written, pixel by pixel.
  void InPlaceRun(int i, int j0, int n) const {
    const BYTE* const* rows = RowsFor(i, p_.dst);
    thread_local std::vector<std::uint8_t> ownRows;
    std::uint8_t* own = ThreadLine(ownRows, std::size_t(p_.size));
    const std::size_t line = std::size_t(i) * p_.stride;
    for (int r = 0; r < p_.size; ++r) own[r] = rowOffsets_[std::size_t(i) + r] == line;
    thread_local std::vector<std::uint32_t> sums;
    std::uint32_t* acc = ThreadLine(sums, std::size_t(n) * 3);
    window_.Sums(rows, own, j0, n, acc);
    // The left halves of the kernel rows that weigh row i itself (one row
    // but on pictures lower than the kernel) put together: they all read the
    // same cells.
    thread_local std::vector<int> lefts;
    int* left = ThreadLine(lefts, std::size_t(e_));
    std::fill(left, left + e_, 0);
    for (int r = 0; r < p_.size; ++r)
      if (own[r])
        for (int c = 0; c < e_; ++c) left[c] += window_.Row(r)[c];
    BYTE* out = p_.dst + line;
    for (int j = j0; j < j0 + n; ++j) {
      const std::uint32_t* sum = acc + std::size_t(j - j0) * 3;
      std::uint32_t s0 = sum[0], s1 = sum[1], s2 = sum[2];
      const BYTE* p = out + std::ptrdiff_t(j - e_) * 3;
      for (int c = 0; c < e_; ++c, p += 3) {
        const int w = left[c];
        s0 += std::uint32_t(w * int(p[0]));
        s1 += std::uint32_t(w * int(p[1]));
        s2 += std::uint32_t(w * int(p[2]));
      }
      BYTE* q = out + std::size_t(j) * 3;
      q[0] = finish_(s0, 0);
      q[1] = finish_(s1, 0);
      q[2] = finish_(s2, 0);
    }
  }

  void StripRows(Band rows, Band cols) const {
    for (int i = rows.begin; i < rows.end; ++i)
      for (int j0 = cols.begin; j0 < cols.end; j0 += kRun) InPlaceRun(i, j0, std::min(kRun, cols.end - j0));
  }

  // The in-place interior in tiles of kTileRows rows, slanted: row l of a
  // band starts its tiles (e + 1) × l columns further left than row 0, the
  // slope at which a pixel's window reaches into the row below. A tile then
  // reads nothing that a later tile of its own band writes, and nothing of
  // the band below beyond `lead` tiles further on: one thread runs a whole
  // tile, rows upward and each row left to right, with every window in the
  // state the raster walk gives it, and only tile edges pass between cores.
  // With `afterBand`, each band has one more chunk after its tiles, which
  // runs once the band and everything before it in the wavefront is done.
  void InteriorTiles(Band rows, Band cols, const std::function<void(int band)>& afterBand = nullptr) const {
    const int shift = e_ + 1, n = cols.Count();
    const int bands = (rows.Count() - 1) / kTileRows + 1;
    const int tiles = (n + shift * (kTileRows - 1) - 1) / kTileColumns + 1;
    // Row l < e of a band reads row R − k (k > l) of the band below up to
    // e columns on, that is up to e + (e + 1)(R − 1) slanted columns on.
    const int lead = 1 + (e_ - 1 + shift * (kTileRows - 1)) / kTileColumns;
    fx::ParallelWavefront(
        bands, afterBand ? tiles + 1 : tiles, lead,
        [&](int band) { return std::min(kTileRows, rows.Count() - band * kTileRows); },
        [&](int band, int tile) {
          if (tile == tiles) return afterBand(band);
          for (int l = 0; l < kTileRows; ++l) {
            const int i = rows.begin + band * kTileRows + l;
            if (i >= rows.end) break;
            const int a = std::max(0, tile * kTileColumns - shift * l);
            const int b = std::min(n, (tile + 1) * kTileColumns - shift * l);
            for (int j0 = a; j0 < b; j0 += kRun) InPlaceRun(i, cols.begin + j0, std::min(kRun, b - j0));
          }
        });
  }

  void InPlace(const std::array<Band, 3>& rows, const std::array<Band, 3>& cols) const {
    const Band bottom = rows[0], middleRows = rows[1], top = rows[2];
    const Band left = cols[0], middleCols = cols[1], right = cols[2];
    if (p_.width >= 4 * e_ && p_.height >= 4 * e_ && e_ > 0) {
      EdgesAlongside(rows, cols);
      return;
    }
    // 1: the interior, in tiles that threads take as a wavefront (see
    // InteriorTiles).
    if (middleCols.Count() > 0) {
      InteriorTiles(middleRows, middleCols);
    } else {
      for (int i = middleRows.begin; i < middleRows.end; ++i) RowStep step;
    }
    MirroredRegion(top, right);         // 2
    MirroredRegion(middleRows, right);  // 3
    StripRows(top, middleCols);         // 4
    MirroredRegion(bottom, left);       // 5
    MirroredRegion(middleRows, left);   // 6
    StripRows(bottom, middleCols);      // 7
    MirroredRegion(bottom, right);      // 8
    MirroredRegion(top, left);          // 9
  }

  // The same regions on a picture at least four reaches wide and high, with
  // the edges' pixel-by-pixel work off the tail of the pass. Each pixel of
  // the right edge's column waits for the one below it, and so does the left
  // edge's: two chains that would take most of the time after the interior.
  //
  // Below row H − 2e the two edges read and write nothing of each other, nor
  // of corner 2 or strip 4, and corner 5 nothing of any of these; their rows
  // read the interior as it ends, and the interior reads them as they were
  // before the pass. So edge row i runs as soon as the interior is done up
  // to row i + e, which is once the band holding that row is: each band's
  // last chunk runs the edge rows its rows complete, in order (corner 5
  // before the left edge's first row). The rest then runs as two chains that
  // lie at least 2e rows apart: 2, the upper parts of 3, 4 and 6, then 9 at
  // the top; 7 and 8 at the bottom. Every pixel reads the same cells in the
  // same state as in the order 1 to 9.
  void EdgesAlongside(const std::array<Band, 3>& rows, const std::array<Band, 3>& cols) const {
    const Band bottom = rows[0], middleRows = rows[1], top = rows[2];
    const Band left = cols[0], middleCols = cols[1], right = cols[2];
    const int split = p_.height - 2 * e_;
    // Edge rows below `split` whose windows the interior rows up to band b
    // complete: up to e rows below the band's top (none for band −1).
    const auto edgeRowsDone = [&](int band) {
      return std::min(split, std::min(middleRows.end, middleRows.begin + (band + 1) * kTileRows) - e_);
    };
    InteriorTiles(middleRows, middleCols, [&](int band) {
      const Band edgeRows{std::max(middleRows.begin, edgeRowsDone(band - 1)), edgeRowsDone(band)};
      if (edgeRows.Count() <= 0) return;
      MirroredRegion(edgeRows, right);                                 // 3, lower part
      if (edgeRows.begin == middleRows.begin) MirroredRegion(bottom, left);  // 5
      MirroredRegion(edgeRows, left);                                  // 6, lower part
    });
    const Band upper{split, middleRows.end};
    fx::ParallelQuiet(2, [&](int side) {
      if (side == 0) {
        MirroredRegion(top, right);     // 2
        MirroredRegion(upper, right);   // 3, upper part
        StripRows(top, middleCols);     // 4
        MirroredRegion(upper, left);    // 6, upper part
        MirroredRegion(top, left);      // 9
      } else {
        StripRows(bottom, middleCols);  // 7
        MirroredRegion(bottom, right);  // 8
      }
    });
  }

  const KernelPass p_;
  const KernelWindow window_;
  const KernelFinish finish_;
  const int e_;
  std::vector<std::size_t> rowOffsets_;  // by row + e: where that row's reflection starts
  std::vector<std::size_t> colOffsets_;  // by column + e: the byte offset of its reflection
};

}  // namespace

void RunKernelPass(const KernelPass& pass) { Pass(pass).Run(); }

}  // namespace zv
