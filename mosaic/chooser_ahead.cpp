#include "mosaic/chooser_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "image/picture_memory.h"
#include "platform/crt_rand.h"
#include "platform/thread_role.h"

namespace zv {

namespace {

// Steps a worker claims at a time: fewer trips through the lock.
constexpr int kChunk = 8;

// One start: the step and generator state it begins at and the flags it drew with.
struct Run {
  int step = 0;
  unsigned int state = 0;
  unsigned long long drawsPerCall = 1;
  std::vector<int> enabled;
};

struct Slot {
  ChooserDraws draws;
  unsigned int stateAfter = 0;
  long long run = -1;  // the start whose draws these are; -1 none
  bool noMemory = false;  // the worker found no memory for them
};

}  // namespace

struct ChooserAhead::Shared {
  RampedLists lists;
  const std::vector<int>* cols = nullptr;
  const std::vector<int>* rows = nullptr;
  int ahead = 1;

  std::mutex mutex;
  std::condition_variable workFree;   // workers wait here for steps to claim
  std::condition_variable slotReady;  // the pass waits here for its step
  std::shared_ptr<const Run> run;
  long long runNumber = -1;
  int next = 0;   // the next step to claim
  int taken = 0;  // steps below this were handed out
  int idle = 0;   // workers waiting for a step to claim
  bool passWaits = false;
  std::vector<Slot> slots;
  bool stop = false;
  std::vector<std::thread> workers;

  int Steps() const { return int(cols->size()); }
  int ClaimEnd() const { return std::min(Steps(), taken + ahead); }
  bool Claimable() const { return run && next < ClaimEnd(); }

  // The draws of step in run r, on any thread. The distances stay in
  // `distances` (the caller's buffer) except for the pass's last step, whose
  // distances the document keeps; the nearest tile is found here instead.
  void Draw(const Run& r, int step, Slot& slot, std::vector<double>& distances) const {
    // The lists of a step are memory like a picture's: a test can fail them.
    PictureMemoryFaults::Point();
    slot.noMemory = false;
    crt::Generator generator(r.state);
    generator.Discard(r.drawsPerCall * (unsigned long long)(step - r.step));
    RampedLists own = lists;
    own.enabled = &r.enabled;
    // A worker's slot drawn into before (its chunk dropped after a new
    // start) may still hold the last step's distances; a step other than the
    // last leaves the slot without any.
    slot.draws.distances.clear();
    slot.draws.distances.swap(distances);
    DrawRamped(own, (*cols)[std::size_t(step)], (*rows)[std::size_t(step)], step, generator, slot.draws);
    slot.draws.nearest = NearestEnabledTile(slot.draws.distances, r.enabled);
    slot.stateAfter = generator.State();
    if (step != Steps() - 1) slot.draws.distances.swap(distances);
  }

  void Work() {
    const ScopedThreadRole role(ThreadRole::kDrawsAhead);
    std::vector<double> distances;
    std::vector<Slot> done;
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      workFree.wait(lock, [&] { return stop || Claimable(); });
      --idle;
      if (stop) return;
      const int first = next;
      const int end = std::min(first + kChunk, ClaimEnd());
      next = end;
      const std::shared_ptr<const Run> r = run;
      const long long number = runNumber;
      lock.unlock();
      HelperPoint();
      // Steps whose draws find no memory say so when the pass takes them.
      try {
        done.resize(std::size_t(end - first));
        for (int step = first; step < end; ++step) Draw(*r, step, done[std::size_t(step - first)], distances);
      } catch (const std::bad_alloc&) {
        done.clear();
      }
      lock.lock();
      // Draws of an earlier start are dropped: the flags or the state changed.
      if (number != runNumber) continue;
      for (int step = first; step < end; ++step) {
        Slot& slot = slots[std::size_t(step)];
        if (done.empty())
          slot.noMemory = true;
        else
          slot = std::move(done[std::size_t(step - first)]);
        slot.run = number;
      }
      if (passWaits) slotReady.notify_one();
    }
  }
};

ChooserAhead::ChooserAhead(const RampedLists& lists, const std::vector<int>& cols, const std::vector<int>& rows,
                           int threads, int ahead)
    : shared_(std::make_unique<Shared>()) {
  Shared& s = *shared_;
  s.lists = lists;
  s.cols = &cols;
  s.rows = &rows;
  if (ahead <= 0) {
    // A waiting step holds its candidates only (the last one its distances
    // too): the workers may draw the whole pass without pausing.
    ahead = int(cols.size());
  }
  s.ahead = std::max(ahead, 1);
  s.slots.resize(cols.size());
  s.workers.reserve(std::size_t(std::max(threads, 0)));
  for (int i = 0; i < threads; ++i) {
    try {
      s.workers.emplace_back([&s] { s.Work(); });
    } catch (const std::system_error&) {
      break;  // the threads that did start do the work; with none, Take does
    } catch (const std::bad_alloc&) {
      break;  // as above: a thread's own state found no memory
    }
  }
}

ChooserAhead::~ChooserAhead() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->workFree.notify_all();
  for (std::thread& worker : shared_->workers) worker.join();
}

int ChooserAhead::Workers() const { return int(shared_->workers.size()); }

void ChooserAhead::Start(int step, unsigned int state, const std::vector<int>& enabled) {
  auto r = std::make_shared<Run>();
  r->step = step;
  r->state = state;
  r->enabled = enabled;
  // Three draws per tile that takes part and one for the scan direction. Only
  // tiles with features take part: the feature lists bound the tile indices.
  const std::size_t tiles = shared_->lists.tile1->size() / std::size_t(std::max(shared_->lists.blocks, 1));
  const auto taking = std::count_if(enabled.begin(), enabled.begin() + std::min(tiles, enabled.size()),
                                    [](int e) { return e != 0; });
  r->drawsPerCall = 3ULL * (unsigned long long)taking + 1ULL;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->run = std::move(r);
    ++shared_->runNumber;
    shared_->next = step;
    shared_->taken = step;
  }
  shared_->workFree.notify_all();
}

bool ChooserAhead::Fits(const std::vector<int>& enabled) const {
  // Written only by Start on this thread: no lock needed to read it here.
  return shared_->run && shared_->run->enabled == enabled;
}

ChooserDraws ChooserAhead::Take(int step, unsigned int& stateAfter) {
  Shared& s = *shared_;
  Slot slot;
  bool here = s.workers.empty();
  if (!here) {
    std::unique_lock lock(s.mutex);
    Slot& mine = s.slots[std::size_t(step)];
    if (mine.run != s.runNumber && s.next == step) {
      // No worker has it yet: draw it here rather than wait for one.
      ++s.next;
      here = true;
    } else {
      if (mine.run != s.runNumber) {
        s.passWaits = true;
        s.slotReady.wait(lock, [&] { return mine.run == s.runNumber; });
        s.passWaits = false;
      }
      slot = std::move(mine);
    }
    mine.run = -1;
    s.taken = std::max(s.taken, step + 1);
    // Idle workers are woken when a quarter of the window is free again, not
    // for every step.
    const bool wake = s.idle > 0 && s.Claimable() && s.ClaimEnd() - s.next >= std::max(s.ahead / 4, 1);
    lock.unlock();
    if (wake) s.workFree.notify_all();
  }
  if (here) {
    thread_local std::vector<double> distances;
    s.Draw(*s.run, step, slot, distances);
  }
  if (slot.noMemory) throw std::bad_alloc();
  stateAfter = slot.stateAfter;
  return std::move(slot.draws);
}

}  // namespace zv
