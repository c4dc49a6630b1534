// A build's mosaic, side file and placement order follow from its inputs
// alone: on one core, on two and on all of them, and with each kind of
// helper thread held back, every build of a table of settings gives the
// bytes of the same build made without helper threads.
#include <gtest/gtest.h>

#include <sched.h>

#include <QThread>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "build_fixture.h"
#include "mosaic/mix_file.h"
#include "platform/thread_role.h"

namespace zvtest {
namespace {

// One row of the settings table; Build copies each field into the document, and the defaults give
// high quality, RGB, d 3, 6 candidates and scatter 30.
struct Settings {
  const char* name = "";
  int mode = 0, colorModel = 0, d = 3;
  bool tint = false, blend = false, fast = false;
  // Indices into m_tileEnabled that Build switches off after enabling every tile; they must stay
  // below the 18 tiles SetUp adds.
  std::vector<int> disabled = {};
  int candidates = 6, scatter = 30;
};

// Twelve rows that cover selection modes 0, 1 and 2, both colour models, d of 1, 3 and 5, and
// tint, blend, fast and disabled tiles in combination.
const Settings kTable[] = {
    {.name = "rgb d3"},
    {.name = "hsb d3", .colorModel = 1},
    {.name = "rgb d1 tint", .d = 1, .tint = true},
    {.name = "hsb d5 blend", .colorModel = 1, .d = 5, .blend = true},
    {.name = "rgb d3 disabled first", .disabled = {0, 5}},
    {.name = "rgb d5 fast tint blend", .d = 5, .tint = true, .blend = true, .fast = true},
    {.name = "hsb d1 many candidates", .colorModel = 1, .d = 1, .candidates = 20, .scatter = 90},
    {.name = "limited", .mode = 1},
    {.name = "limited fast tint disabled", .mode = 1, .tint = true, .fast = true, .disabled = {2}},
    {.name = "dot", .mode = 2, .d = 1},
    {.name = "dot blend disabled", .mode = 2, .d = 1, .blend = true, .disabled = {0}},
    {.name = "dot fast tint", .mode = 2, .colorModel = 1, .d = 5, .tint = true, .fast = true},
};

// What a build leaves that must not depend on timing.
struct Outcome {
  QByteArray mosaic, mix;
  std::vector<int> cellTiles, orderCols, orderRows, uses, enabled;
  std::vector<QString> messages;
  // The defaulted comparison checks every member, so one differing byte, cell, use count or
  // message fails the build.
  bool operator==(const Outcome&) const = default;
};

// Used by gtest to print an Outcome when a comparison fails; only the cell tiles and use counts
// are printed, which keeps the failure output short.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "tiles";
  for (int t : o.cellTiles) *os << ' ' << t;
  *os << " uses";
  for (int u : o.uses) *os << ' ' << u;
}

// The calling thread (and the threads it starts) on the given CPUs while it lives.
class ScopedCpus {
 public:
  // Pid 0 means the calling thread; its current mask is saved first so the destructor can put it
  // back.
  explicit ScopedCpus(const std::vector<int>& cpus) {
    sched_getaffinity(0, sizeof(saved_), &saved_);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    // A refused mask is reported as a failure, but the scope goes on with the old mask.
    EXPECT_EQ(sched_setaffinity(0, sizeof(set), &set), 0);
  }
  ~ScopedCpus() { sched_setaffinity(0, sizeof(saved_), &saved_); }

 private:
  cpu_set_t saved_;
};

// Lists the CPUs in the calling thread's mask, or {0} when the mask cannot be read, so callers can
// index element 0.
std::vector<int> UsableCpus() {
  cpu_set_t set;
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return {0};
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

class BuildTimingTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    // Tiles of several sizes and patterns, some nearly alike, so that the
    // choosers' thresholds, ties and use counts all take part.
    for (int i = 0; i < 18; ++i)
      AddTile(MakeImage(14 + i % 5 * 6, 10 + i % 4 * 7, [i](int x, int y, int c) {
        // The slopes repeat every 6 and 3 tiles, so some tiles come out nearly alike while their
        // sizes run from 14 to 38 by 10 to 31.
        return (x * (i % 6 + 1) + y * (c + 2) * (i % 3 + 1) + (i / 2) * 29 + c * 17) & 0xFF;
      }));
  }
  void TearDown() override {
    // The hook is global; clearing it here keeps a sleeping or recording hook out of later tests
    // even when an assertion ends a test early.
    zv::SetHelperHook({});
    BuildTest::TearDown();
  }

  // Runs one build with the given thread setting and collects everything it leaves; the same
  // inputs are set on every call.
  Outcome Build(const Settings& s, int threads) {
    Configure(11, 8, 9, 7, s.d);
    doc->m_selectionMode = s.mode;
    doc->m_colorModel = s.colorModel;
    doc->m_correctTiles = s.tint ? 1 : 0;
    doc->m_tileCorrection = 40;
    doc->m_correctBackground = 1;
    doc->m_backgroundCorrection = 25;
    doc->m_blendBackground = s.blend ? 1 : 0;
    doc->m_blendPercent = 35;
    doc->m_candidateCount = s.candidates;
    doc->m_scatter = s.scatter;
    doc->m_weight1 = 40;
    doc->m_weight2 = 35;
    doc->m_weight3 = 25;
    doc->m_diffRight = 7;
    doc->m_diffBelowRight = 1;
    doc->m_diffBelow = 5;
    doc->m_diffBelowLeft = 3;
    doc->m_diffusionStrength = 80;
    // Flags persist in the document between calls, so every tile is enabled again before this
    // row's tiles are disabled.
    doc->m_tileEnabled.assign(doc->m_tileEnabled.size(), 1);
    for (int t : s.disabled) doc->m_tileEnabled[std::size_t(t)] = 0;
    doc->m_buildThreads = threads;
    SetBackground(MakeImage(120, 90, [](int x, int y, int c) { return (x * x / 7 + y * (c + 3) + x * y / 11) & 0xFF; }));
    ui.messages.clear();
    if (s.fast)
      doc->OnCreateFast();
    else
      doc->OnCreateHighQuality();
    Outcome o;
    o.mosaic = Mosaic();
    // The side file is encoded in memory from the last-build fields instead of being saved, so no
    // chooser or file is needed.
    zv::MixLayout mix;
    mix.mosaicWidth = doc->m_lastMosaicWidth;
    mix.mosaicHeight = doc->m_lastMosaicHeight;
    mix.tileWidth = doc->m_lastTileWidth;
    mix.tileHeight = doc->m_lastTileHeight;
    mix.columns = doc->m_lastColumns;
    mix.rows = doc->m_lastRows;
    mix.cellCols = doc->m_mixCols;
    mix.cellRows = doc->m_mixRows;
    o.mix = zv::EncodeMix(mix);
    o.cellTiles = doc->m_cellTiles;
    o.orderCols = doc->m_orderCols;
    o.orderRows = doc->m_orderRows;
    o.uses = doc->m_tileUseCounts;
    o.enabled = doc->m_tileEnabled;
    o.messages = ui.messages;
    EXPECT_TRUE(TempsGone());
    // Returns to the background so the next call starts from the same state.
    doc->OnBack();
    return o;
  }
};

TEST_F(BuildTimingTest, SameBytesOnAnyCoresAndWithAnyHelperLate) {
  const std::vector<int> all = UsableCpus();
  // With a single usable CPU, the second set repeats all[0] and is still one core.
  const std::vector<std::vector<int>> coreSets = {{all[0]}, {all[0], all[std::min<std::size_t>(1, all.size() - 1)]}, all};
  const zv::ThreadRole late[] = {zv::ThreadRole::kTileReader, zv::ThreadRole::kDrawsAhead,
                                 zv::ThreadRole::kCellPlacer, zv::ThreadRole::kFileRemover};
  for (const Settings& s : kTable) {
    SCOPED_TRACE(s.name);
    // The build with threads set to 0 is the reference, and it must finish with only the
    // completion message.
    const Outcome plain = Build(s, 0);
    ASSERT_EQ(plain.messages, std::vector<QString>{QStringLiteral("完了")});
    for (const std::vector<int>& cpus : coreSets) {
      SCOPED_TRACE(std::to_string(cpus.size()) + " cores");
      const ScopedCpus pinned(cpus);
      EXPECT_EQ(Build(s, -1), plain);
    }
    for (zv::ThreadRole role : late) {
      SCOPED_TRACE("late helper " + std::to_string(int(role)));
      // Helpers of every role call the hook; only the chosen role sleeps 1.5 ms, so that kind of
      // helper falls behind the others.
      zv::SetHelperHook([role](zv::ThreadRole caller) {
        if (caller == role) QThread::usleep(1500);
      });
      EXPECT_EQ(Build(s, -1), plain);
      zv::SetHelperHook({});
    }
  }
}

// A build starts no more helpers than the cores it may use: readers up to
// the cores, draw workers and the placer only beside the pass's own core.
TEST_F(BuildTimingTest, HelpersFollowTheCoresTheBuildMayUse) {
  const std::vector<int> all = UsableCpus();
  for (std::size_t cores : {std::size_t(1), std::size_t(2)}) {
    if (cores > all.size()) continue;
    SCOPED_TRACE(std::to_string(cores) + " cores");
    std::mutex mutex;
    // Distinct thread ids per role; the mutex is needed because helpers call the hook
    // concurrently.
    std::map<zv::ThreadRole, std::set<std::thread::id>> seen;
    zv::SetHelperHook([&](zv::ThreadRole role) {
      std::lock_guard lock(mutex);
      seen[role].insert(std::this_thread::get_id());
    });
    {
      // Pinned to the first `cores` CPUs; the scope ends, restoring the mask, before the counts
      // are checked.
      const ScopedCpus pinned(std::vector<int>(all.begin(), all.begin() + std::ptrdiff_t(cores)));
      EXPECT_EQ(Build(kTable[0], -1).messages, std::vector<QString>{QStringLiteral("完了")});
    }
    zv::SetHelperHook({});
    EXPECT_LE(seen[zv::ThreadRole::kTileReader].size(), cores);
    // With one core, these two bounds allow no draw worker and no placer thread.
    EXPECT_LE(seen[zv::ThreadRole::kDrawsAhead].size(), cores - 1);
    EXPECT_LE(seen[zv::ThreadRole::kCellPlacer].size(), cores - 1);
  }
}

}  // namespace
}  // namespace zvtest
