// The thread pools of the picture routines: every item once whatever the
// number of threads that could start, exceptions from any thread reaching
// the caller, the thread count following the affinity mask and the control
// group's CPU quota.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sched.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "effect_fixture.h"
#include "effects/core/cone_kernels.h"
#include "effects/core/parallel_bands.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/parallel_wavefront.h"
#include "effects/core/worker_count.h"
#include "effects/core/worker_team.h"
#include "image/row_bands.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"
#include "support/thread_limit.h"

namespace {

// At most `limit` threads start in any team while the object lives.
class ScopedStartLimit {
 public:
  // Stores whatever SetThreadStartLimit returns when the new limit is set and hands it back in the
  // destructor. Each guard therefore restores the limit that was in force before it, and guards in
  // nested scopes unwind in reverse order.
  explicit ScopedStartLimit(int limit) : previous_(zv::fx::SetThreadStartLimit(limit)) {}
  ~ScopedStartLimit() { zv::fx::SetThreadStartLimit(previous_); }

 private:
  int previous_;
};

using Items = std::function<void(int item)>;

// Each pool runs items 0 .. count − 1 (count a multiple of 8).
struct Pool {
  const char* name;
  // Each entry adapts one pool's interface (single items, half-open ranges, or a grid of rows and
  // chunks) to the one shape run(count, item), so every check below drives all five pools through
  // the same loop.
  std::function<void(int count, const Items& item)> run;
};

// The wavefront entry splits count into count / 8 rows of 8 chunks and maps chunk (r, c) to item r
// × 8 + c, which is why counts must be multiples of 8: 2000 items give 250 full rows.
const Pool kPools[] = {
    {"ParallelRows", [](int n, const Items& item) { zv::fx::ParallelRows(n, item); }},
    {"ParallelBands",
     [](int n, const Items& item) {
       // ParallelBands reports work as half-open ranges [first, end). Expanding each range into
       // single items lets the per-item hit counts catch a range that overlaps or skips its
       // neighbour.
       zv::fx::ParallelBands(n, 7, [&](int first, int end) {
         for (int i = first; i < end; ++i) item(i);
       });
     }},
    {"ParallelQuiet", [](int n, const Items& item) { zv::fx::ParallelQuiet(n, item); }},
    {"ParallelWavefront",
     [](int n, const Items& item) { zv::fx::ParallelWavefront(n / 8, 8, 1, [](int) { return 1; }, [&](int r, int c) { item(r * 8 + c); }); }},
    {"ForRowBands",
     [](int n, const Items& item) {
       zv::ForRowBands(n, std::size_t(1) << 20, {}, [&](int begin, int end) {
         for (int i = begin; i < end; ++i) item(i);
       });
     }},
};

TEST(WorkerPools, EveryItemRunsOnceHoweverManyThreadsStart) {
  zvtest::ScopedProgress progress;
  // Each limit is applied to every pool in turn; 0 forces the path where no worker thread can
  // start and the caller must run all the items itself.
  for (const int limit : {-1, 0, 1, 3}) {
    const ScopedStartLimit cap(limit);
    for (const Pool& pool : kPools) {
      SCOPED_TRACE(testing::Message() << pool.name << " with at most " << limit << " threads");
      // The counters are atomic because items run on several threads at once. The set of thread
      // ids is not thread-safe, so it is filled under the mutex.
      std::vector<std::atomic<int>> hits(2000);
      std::mutex mutex;
      std::set<std::thread::id> threads;
      pool.run(2000, [&](int i) {
        hits[std::size_t(i)]++;
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
      });
      // ASSERT stops at the first item counted 0 or 2 times, so one lost or doubled item fails
      // without 2000 messages.
      for (const auto& h : hits) ASSERT_EQ(h.load(), 1);
      if (limit == 0) {
        // No thread could start: the calling thread did everything.
        EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
      }
    }
  }
  zv::EnableMainWindow();
}

TEST(WorkerPools, AWavefrontChunkRunsOnlyAfterWhatItReadsIsWritten) {
  constexpr int kRows = 300, kChunks = 9, kLead = 2;
  std::vector<std::atomic<int>> done(kRows);
  std::atomic<int> early{0};
  // Chunk c of row r must find its own row at exactly c chunks done, and the row above at
  // min(kChunks, c + 1 + kLead) chunks done. For c = 3 that is 6 chunks above; for c = 7 it is
  // min(9, 10) = 9, the whole row. Any chunk that runs sooner raises early.
  zv::fx::ParallelWavefront(kRows, kChunks, kLead, [](int) { return 0; }, [&](int r, int c) {
    if (done[std::size_t(r)].load() != c) early++;
    if (r > 0 && done[std::size_t(r) - 1].load() < std::min(kChunks, c + 1 + kLead)) early++;
    done[std::size_t(r)].store(c + 1);
  });
  EXPECT_EQ(early.load(), 0);
  for (const auto& d : done) EXPECT_EQ(d.load(), kChunks);
  zv::EnableMainWindow();
}

TEST(WorkerPools, AnExceptionOnAnyThreadReachesTheCallerAfterTheOthersEnd) {
  zvtest::ScopedProgress progress;
  // Each pool is tried with the throw on the first, a middle and the last item, under a limit of
  // −1 and under 0, where no worker thread may start.
  for (const int limit : {-1, 0}) {
    const ScopedStartLimit cap(limit);
    for (const Pool& pool : kPools)
      for (const int failing : {0, 1000, 1999}) {
        SCOPED_TRACE(testing::Message() << pool.name << " failing at " << failing << ", limit " << limit);
        std::atomic<int> after{0};
        std::atomic<bool> thrown{false};
        EXPECT_THROW(pool.run(2000,
                              [&](int i) {
                                // after counts items that begin once the throw is flagged. Its
                                // value is not checked, only that it stops changing, which shows
                                // every thread had stopped taking items before EXPECT_THROW saw
                                // the exception.
                                if (thrown) after++;
                                if (i == failing) {
                                  thrown = true;
                                  throw std::bad_alloc();
                                }
                              }),
                     std::bad_alloc);
        // The pool has ended: nothing runs any more.
        const int settled = after.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(after.load(), settled);
      }
  }
  zv::EnableMainWindow();
}

// A routine's bytes with every thread that may start, and with none.
TEST(WorkerPools, RoutinesGiveThePlainBytesWhenNoThreadCanStart) {
  zvtest::ScopedProgress progress;
  // A box kernel of nine 1s with divisor 9 and an edge kernel whose weights sum to 0 with divisor
  // 1 give the routines both a smoothing and a signed input.
  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  const short edge[9] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
  const struct {
    const char* name;
    std::function<void(CZvImage&)> run;
  } routines[] = {
      {"Convolve", [&](CZvImage& m) { m.Convolve(box, 3, 9); }},
      {"ConvolveOverlay", [](CZvImage& m) { m.ConvolveOverlay(zv::fx::PyramidKernel11, 11, zv::fx::kPyramidDivisor); }},
      {"UnsharpMask", [&](CZvImage& m) { m.UnsharpMask(box, 3, 9, 2.5f); }},
      {"ConvolveInverted", [&](CZvImage& m) { m.ConvolveInverted(edge, 3, 1); }},
      {"GaussianBlur", [](CZvImage& m) { m.GaussianBlur(3); }},
      {"Rotate90Clockwise", [](CZvImage& m) { m.Rotate90Clockwise(); }},
      {"FlipHorizontal", [](CZvImage& m) { m.FlipHorizontal(); }},
      {"ResizeBilinear", [](CZvImage& m) { m.ResizeBilinear(m.width * 3 / 2, m.height / 2); }},
      {"ShrinkSmooth", [](CZvImage& m) { m.ShrinkSmooth(m.width / 3, m.height / 2, RGB(1, 2, 3)); }},
      {"SoftGlow", [](CZvImage& m) { m.SoftGlow(10); }},
      {"Haze", [](CZvImage& m) { m.Haze(4); }},
  };
  for (const auto& routine : routines) {
    SCOPED_TRACE(routine.name);
    // Both copies start from the same seeded noise, so any byte that differs between the threaded
    // run and the run with no new threads comes from how the work was split.
    auto threaded = zvtest::RandomPicture(613, 419, 5);
    auto plain = zvtest::ClonePicture(*threaded);
    routine.run(*threaded);
    {
      // Every thread start fails in the system's own call, as under a
      // process limit.
      const zvtest::ScopedNoNewThreads none;
      routine.run(*plain);
    }
    // The width is asserted first so that SameResult never compares pictures the routine left at
    // different sizes.
    ASSERT_EQ(plain->width, threaded->width);
    EXPECT_TRUE(zvtest::SameResult(*threaded, *plain));
    // The overlay keeps the size it had: it is compared when the routine
    // kept the picture's size (a turn or a resize leaves it behind).
    if (threaded->overPixels && threaded->width == 613 && threaded->height == 419) {
      EXPECT_TRUE(zvtest::SamePixels(*threaded, threaded->overPixels, *plain, plain->overPixels));
    }
  }
  zv::EnableMainWindow();
}

// The checks run on a fresh thread because sched_setaffinity with pid 0 changes the calling
// thread's mask, and that change must not reach the test runner's own thread.
TEST(WorkerCount, FollowsTheAffinityMaskOfTheCallingThread) {
  std::thread([] {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &all)) cpus.push_back(c);
    // An empty root makes CgroupCpuLimit read the real /proc files, since CgroupTree passes its
    // folder as this prefix. A quota above 0 caps the CPU count: 8 CPUs under a quota of 2 expect
    // 2.
    const int quota = zv::fx::CgroupCpuLimit("");
    const auto expected = [quota](int n) { return quota > 0 ? std::min(n, quota) : n; };
    EXPECT_EQ(zv::fx::WorkerCount(), expected(int(cpus.size())));

    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpus[0], &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    // One CPU in the mask gives one worker whatever the quota, so all 500 ParallelQuiet items must
    // run on a single thread.
    EXPECT_EQ(zv::fx::WorkerCount(), 1);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    zv::fx::ParallelQuiet(500, [&](int) {
      std::lock_guard<std::mutex> lock(mutex);
      threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(threads.size(), 1u);

    // This check needs at least two CPUs in the original mask. It expects 2, or the quota when
    // that is smaller.
    if (cpus.size() >= 2) {
      cpu_set_t two = one;
      CPU_SET(cpus[1], &two);
      ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
      EXPECT_EQ(zv::fx::WorkerCount(), expected(2));
    }
  }).join();
}

// A fake /proc and cgroup tree under a temporary folder.
class CgroupTree {
 public:
  void Write(const QString& path, const QByteArray& text) {
    const QString full = dir_.path() + path;
    QDir().mkpath(QFileInfo(full).path());
    ASSERT_TRUE(zvtest::WriteFile(full, text));
  }
  // Passes the temporary folder as the root so that CgroupCpuLimit reads the fake /proc/self files
  // and the cgroup tree written beneath it.
  int Limit() const { return zv::fx::CgroupCpuLimit(dir_.path().toStdString()); }

 private:
  QTemporaryDir dir_;
};

TEST(WorkerCount, ReadsTheCpuQuotaOfTheControlGroupAndItsParents) {
  const QByteArray v2Mount = "30 20 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
  const QByteArray v1Mounts =
      "31 20 0:27 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n"
      "32 20 0:28 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n";
  // Each case supplies /proc/self/cgroup, /proc/self/mountinfo, the quota files and the expected
  // whole-CPU limit, with 0 meaning none. A quota of 150000 over a period of 100000 is 1.5 and
  // rounds up to 2. A parent's 100000 caps a child's 400000 at 1. A quota of 50000 rounds up to 1.
  const struct {
    const char* name;
    QByteArray cgroup, mountinfo;
    std::vector<std::pair<QString, QByteArray>> files;
    int limit;
  } cases[] = {
      {"v2 without quota", "0::/app.slice/run\n", v2Mount, {{"/sys/fs/cgroup/app.slice/run/cpu.max", "max 100000\n"}}, 0},
      {"v2 quota rounded up", "0::/app.slice/run\n", v2Mount,
       {{"/sys/fs/cgroup/app.slice/run/cpu.max", "150000 100000\n"}}, 2},
      {"v2 parent's smaller quota", "0::/app.slice/run\n", v2Mount,
       {{"/sys/fs/cgroup/app.slice/run/cpu.max", "400000 100000\n"}, {"/sys/fs/cgroup/app.slice/cpu.max", "100000 100000\n"}},
       1},
      {"v1 quota", "5:memory:/x\n4:cpu,cpuacct:/docker/abc\n", v1Mounts,
       {{"/sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "300000\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
       3},
      {"v1 without quota", "4:cpu,cpuacct:/docker/abc\n", v1Mounts,
       {{"/sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "-1\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
       0},
      {"v1 mounted at the container's own group", "4:cpu,cpuacct:/docker/abc\n",
       "40 30 0:28 /docker/abc /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpuacct,cpu\n",
       {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "50000\n"}, {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}}, 1},
      {"nothing to read", "0::/\n", "", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case keeps files from one case out of the next.
    CgroupTree tree;
    tree.Write("/proc/self/cgroup", c.cgroup);
    tree.Write("/proc/self/mountinfo", c.mountinfo);
    for (const auto& [path, text] : c.files) tree.Write(path, text);
    EXPECT_EQ(tree.Limit(), c.limit);
  }
}

}  // namespace
