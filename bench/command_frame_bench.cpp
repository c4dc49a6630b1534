// What the editing frame costs beside its routine, and the memory each
// editing command takes above its picture.
//
//   CommandMemory/<id>: one run of the command through the frame on an
//     8000 × 6000 photo, every dialog confirmed with its start values. The
//     counters: the peak resident size during the run above the resident
//     size just before it (the picture held), in bytes per pixel
//     (above_B_per_px) and in MiB. The work folder lies on /dev/shm when
//     there is one, so that the states take no resident memory of the
//     process and no disk time.
//   WovenThin/<w>x<h>: 縮小画像（織り込む） through the frame on a photo 65535
//     pixels long and 1 or 3 high (the divisor, 10 as the dialog starts, is
//     limited to the height): its time, and the peak resident size above the
//     picture held in MiB. Run it under an address-space cap too, e.g.
//     prlimit --as=3221225472 zv_bench --benchmark_filter=WovenThin.
//   FrameOverhead/...: 反転 (invert) on a 4000 × 3000 photo, the routine
//     alone on a picture whose source holds the result (as the frame hands
//     it over), and the whole command through the frame with its state
//     written, into the work folder on the disk and on /dev/shm.
//     The command's time less the routine's is what the frame adds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "bench/bench_support.h"
#include "editing/edit_command.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, key.size(), key) == 0) return std::stoll(line.substr(key.size())) * 1024;
  return -1;
}

// Starts the peak resident size afresh at the size now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Points the work folders of documents made while alive at /dev/shm (when
// there is one), or leaves them where the program keeps them.
class WorkFolderOn {
 public:
  explicit WorkFolderOn(bool memory) {
    if (!memory || !QDir(QStringLiteral("/dev/shm")).exists()) return;
    dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zv-bench-XXXXXX"));
    old_ = qgetenv("XDG_CACHE_HOME");
    had_ = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", dir_->path().toUtf8());
  }
  ~WorkFolderOn() {
    if (!dir_) return;
    if (had_)
      qputenv("XDG_CACHE_HOME", old_);
    else
      qunsetenv("XDG_CACHE_HOME");
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QByteArray old_;
  bool had_ = false;
};

// A document and a main frame with the editing menu; every dialog is
// confirmed as it opens and every colour chooser answered.
class Editor {
  struct ApplicationFirst {
    ApplicationFirst() { zvbench::EnsureApplication(); }
  } application_;

 public:
  Editor() { frame.AttachEditingMenu(); }
  ~Editor() {
    delete doc.m_pImage;
    doc.m_pImage = nullptr;
  }
  void Picture(CZvImage* picture) {
    delete doc.m_pImage;
    doc.m_pImage = picture;
  }
  bool Run(const zv::EditCommand& command) {
    for (int i = 0; i < 4; ++i) {
      ui.dialogHandlers.push_back([](QDialog& d) {
        d.accept();
        return 1;
      });
      ui.colorAnswers.push_back(0x4080c0);
    }
    const bool done = doc.RunEditCommand(command);
    ui.dialogHandlers.clear();
    ui.colorAnswers.clear();
    ui.messages.clear();
    return done;
  }

  zv::UiScript ui;
  CPixmondeDoc doc;
  CMainFrame frame;
};

// A photo of w × h with the result alone, as the frame finds a picture.
CZvImage* ResultOnly(int w, int h) {
  CZvImage* photo = zvbench::NewPhotoPicture(w, h);
  photo->FreeSource();
  return photo;
}

void CommandMemory(benchmark::State& state, const zv::EditCommand* command) {
  constexpr int kWidth = 8000, kHeight = 6000;
  const WorkFolderOn memory(true);
  for (auto _ : state) {
    Editor editor;
    editor.Picture(ResultOnly(kWidth, kHeight));
    malloc_trim(0);
    const long long before = StatusBytes("VmRSS");
    ResetPeak();
    const bool done = editor.Run(*command);
    const long long peak = StatusBytes("VmHWM");
    const double above = double(peak - before);
    state.counters["above_B_per_px"] = above / (double(kWidth) * kHeight);
    state.counters["above_MiB"] = above / (1 << 20);
    state.counters["done"] = done ? 1 : 0;
  }
}

// Registers CommandMemory for every editing command.
const bool kRegistered = [] {
  for (const zv::EditCommand& command : zv::EditCommands())
    benchmark::RegisterBenchmark(("CommandMemory/" + std::to_string(command.id)).c_str(), CommandMemory, &command)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

void WovenThin(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const WorkFolderOn memory(true);
  const zv::EditCommand* woven = nullptr;
  for (const zv::EditCommand& command : zv::EditCommands())
    if (command.id == 33056) woven = &command;
  double aboveMiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Editor editor;
    editor.Picture(ResultOnly(w, h));
    malloc_trim(0);
    const long long before = StatusBytes("VmRSS");
    ResetPeak();
    state.ResumeTiming();
    if (!woven || !editor.Run(*woven)) {
      state.SkipWithError("the command failed");
      break;
    }
    state.PauseTiming();
    aboveMiB = std::max(aboveMiB, double(StatusBytes("VmHWM") - before) / (1 << 20));
    state.ResumeTiming();
  }
  state.counters["above_MiB"] = aboveMiB;
}
BENCHMARK(WovenThin)->Args({65535, 1})->Args({65535, 3})->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kInvert = 32832;

const zv::EditCommand& InvertCommand() {
  for (const zv::EditCommand& command : zv::EditCommands())
    if (command.id == kInvert) return command;
  std::abort();
}

void BM_FrameOverheadInvertRoutine(benchmark::State& state) {
  std::unique_ptr<CZvImage> image(zvbench::NewPhotoPicture(4000, 3000));
  for (auto _ : state) image->Invert();
}
BENCHMARK(BM_FrameOverheadInvertRoutine)->Unit(benchmark::kMillisecond)->UseRealTime();

// Steady state: the picture has a history, and each run's state replaces the
// redo state the last run left (its undo is not timed).
void FrameOverheadInvertCommand(benchmark::State& state, bool onMemory) {
  const WorkFolderOn folder(onMemory);
  Editor editor;
  editor.Picture(ResultOnly(4000, 3000));
  editor.Run(InvertCommand());
  for (auto _ : state) {
    if (!editor.Run(InvertCommand())) state.SkipWithError("the command failed");
    state.PauseTiming();
    editor.doc.OnUndo();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(FrameOverheadInvertCommand, disk, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FrameOverheadInvertCommand, shm, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
