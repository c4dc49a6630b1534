#include "effects/core/parallel_wavefront.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "effects/core/worker_count.h"
#include "effects/core/worker_team.h"
#include "platform/row_step.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zv::fx {
namespace {

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Rows looked at beyond the lowest unfinished one.
constexpr int kWindow = 64;
// Checks of the epoch before a thread with nothing to do sleeps.
constexpr int kSpins = 64;
// Then offers of its core to other threads before it sleeps.
constexpr int kYields = 4;
// A thread leaves the team once it has slept this often, and more than once
// for every so many chunks it ran.
constexpr int kSleepsBeforeLeaving = 32;
constexpr int kChunksPerSleep = 4;

class Wave {
 public:
  Wave(int rows, int chunks, int lead, const std::function<void(int, int)>& body)
      : rows_(rows), chunks_(chunks), lead_(lead), body_(body),
        done_(new std::atomic<int>[std::size_t(rows)]), busy_(new std::atomic<bool>[std::size_t(rows)]) {
    for (int r = 0; r < rows; ++r) {
      done_[r].store(0, std::memory_order_relaxed);
      busy_[r].store(false, std::memory_order_relaxed);
    }
  }

  int RowsDone() const { return low_.load(std::memory_order_acquire); }

  void Work() {
    active_.fetch_add(1, std::memory_order_acq_rel);
    long long chunks = 0, sleeps = 0;
    while (!stop_.load(std::memory_order_acquire)) {
      const unsigned seen = epoch_.load(std::memory_order_seq_cst);
      const int low = low_.load(std::memory_order_acquire);
      if (low >= rows_) return;
      if (TakeOne(low, chunks) || !Sleep(seen) || chunks == 0) continue;
      // A thread that keeps having to sleep once it has joined the work (not
      // while the wavefront fills) holds the others up more than it helps
      // them: the system gives the team fewer cores than it has threads. It
      // leaves the work to the rest, always keeping one.
      if (++sleeps >= kSleepsBeforeLeaving && sleeps * kChunksPerSleep > chunks && Leave()) return;
    }
  }

 private:
  bool Ready(int r, int c) const {
    return r == 0 || done_[r - 1].load(std::memory_order_acquire) >= std::min(chunks_, c + 1 + lead_);
  }

  // Runs the lowest ready row for as long as it stays ready; false when no
  // row was ready.
  bool TakeOne(int low, long long& chunks) {
    const int top = std::min(rows_, low + kWindow);
    for (int r = low; r < top; ++r) {
      const int c = done_[r].load(std::memory_order_acquire);
      if (c >= chunks_) continue;
      if (!Ready(r, c)) {
        if (c == 0) break;  // the rows above have not started either
        continue;
      }
      if (busy_[r].exchange(true, std::memory_order_acquire)) continue;
      chunks += RunRow(r);
      busy_[r].store(false, std::memory_order_release);
      return true;
    }
    return false;
  }

  // Returns the chunks it ran.
  int RunRow(int r) {
    const int first = done_[r].load(std::memory_order_relaxed);
    int c = first;
    while (c < chunks_ && Ready(r, c)) {
      try {
        body_(r, c);
      } catch (...) {
        stop_.store(true, std::memory_order_release);
        busy_[r].store(false, std::memory_order_release);
        Bump(true);
        throw;
      }
      done_[r].store(++c, std::memory_order_release);
      if (c == chunks_) low_.fetch_add(1, std::memory_order_acq_rel);
      Bump(false);
      if (stop_.load(std::memory_order_acquire)) break;
    }
    return c - first;
  }

  bool Leave() {
    for (int n = active_.load(std::memory_order_acquire); n > 1;)
      if (active_.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel)) return true;
    return false;
  }

  void Bump(bool always) {
    epoch_.fetch_add(1, std::memory_order_seq_cst);
    if (always || sleepers_.load(std::memory_order_seq_cst) > 0) epoch_.notify_all();
  }

  // Waits for the next finished chunk; true when it had to sleep for it.
  bool Sleep(unsigned seen) {
    for (int i = 0; i < kSpins; ++i) {
      if (epoch_.load(std::memory_order_seq_cst) != seen) return false;
      Relax();
    }
    // The thread being waited for may be waiting for a core: offer it ours.
    for (int i = 0; i < kYields; ++i) {
      if (epoch_.load(std::memory_order_seq_cst) != seen) return false;
      std::this_thread::yield();
    }
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    epoch_.wait(seen, std::memory_order_seq_cst);
    sleepers_.fetch_sub(1, std::memory_order_seq_cst);
    return true;
  }

  const int rows_, chunks_, lead_;
  const std::function<void(int, int)>& body_;
  std::unique_ptr<std::atomic<int>[]> done_;  // chunks finished, per row
  std::unique_ptr<std::atomic<bool>[]> busy_;  // a thread works on the row
  std::atomic<int> low_{0};                    // rows finished (always the lowest ones)
  std::atomic<unsigned> epoch_{0};             // counts finished chunks
  std::atomic<int> sleepers_{0};
  std::atomic<int> active_{0};                 // threads still taking chunks
  std::atomic<bool> stop_{false};
};

}  // namespace

void ParallelWavefront(int rows, int chunks, int lead, const std::function<int(int)>& stepsOf,
                       const std::function<void(int, int)>& body) {
  if (rows <= 0 || chunks <= 0) return;
  const int threads = std::min(WorkerCount(), rows);
  if (threads > 1) {
    Wave wave(rows, chunks, std::max(0, lead), body);
    WorkerTeam team;
    {
      // The row step's pump and window state before any row's work.
      RowStep before(0);
    }
    if (team.Start(threads, [&wave] { wave.Work(); }) > 0) {
      // The bar steps for the rows finished so far (always the lowest).
      int reported = 0;
      const auto report = [&] {
        int steps = 0;
        for (const int now = wave.RowsDone(); reported < now; ++reported) steps += stepsOf(reported);
        RowStep step(steps);
      };
      while (!team.WaitFor(std::chrono::milliseconds(15))) report();
      team.Join();
      if (wave.RowsDone() > reported) report();
      return;
    }
  }
  // A row's first step comes before its work and the others after it.
  for (int r = 0; r < rows; ++r) {
    const int steps = stepsOf(r);
    {
      RowStep step(std::min(steps, 1));
      for (int c = 0; c < chunks; ++c) body(r, c);
    }
    if (steps > 1) RowStep rest(steps - 1);
  }
}

}  // namespace zv::fx
