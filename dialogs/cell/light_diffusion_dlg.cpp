#include "dialogs/cell/light_diffusion_dlg.h"

#include <QCoreApplication>
#include <QTimer>

#include <new>
#include <system_error>

#include "dialogs/cell/light_diffusion_preview.h"
#include "image/picture_memory.h"
#include "platform/ui_seam.h"

namespace {

constexpr int kRadiusSlider = 1066;
constexpr int kRadiusEdit = 1055;
// The value edit of each slider from 1067 on.
int EditOf(int slider) {
  switch (slider) {
    case 1067: return 1056;
    case 1068: return 1057;
    case 1069: return 1061;
    default: return 1062;
  }
}

}  // namespace

// One preview: its inputs, the rows done so far and, once done, its result.
struct CDiffuseDlgBase::Job {
  PreviewImage region;
  int radius = 0, threshold = 0;
  std::vector<int> angles;
  std::atomic<bool> cancel{false};
  std::atomic<int> rows{0};
  std::atomic<bool> done{false};
  std::atomic<bool> noMemory{false};  // the result could not be had
  PreviewImage result;
  bool Same(const PreviewImage& r, int rad, const std::vector<int>& a, int t) const {
    return radius == rad && threshold == t && angles == a && region == r;
  }
};

CDiffuseDlgBase::CDiffuseDlgBase(int templateId, std::vector<std::pair<int, int>> angleSliders, int thresholdSlider)
    : CEffectPreviewDlg(templateId, Variant::CheckBox), angleSliders_(std::move(angleSliders)), thresholdSlider_(thresholdSlider) {
  // Checking the box computes at once; unchecking it stops the preview.
  poll_ = new QTimer(this);
  poll_->setInterval(15);
  QObject::connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
  OnClicked(kPreviewCheck, [this] {
    if (IsDlgButtonChecked(kPreviewCheck)) Repaint();
    else Cancel();
  });
}

CDiffuseDlgBase::~CDiffuseDlgBase() {
  Cancel();
  for (auto& [job, thread] : threads_) thread->join();
}

bool CDiffuseDlgBase::OnInitDialog() {
  ended_ = false;
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(kRadiusSlider, kRadiusEdit, 1, 150, 20);
  for (auto [slider, start] : angleSliders_) SetValueSlider(slider, EditOf(slider), -90, 90, start, zv::FormatDegree);
  SetValueSlider(thresholdSlider_, EditOf(thresholdSlider_), 0, 255, 255);
  // A value that changes (mouse, key or wheel) stops the running preview;
  // the release asks for the new one.
  for (int slider : {kRadiusSlider, thresholdSlider_}) OnSliderChanged(slider, [this](int) { Cancel(); });
  for (auto [slider, start] : angleSliders_) OnSliderChanged(slider, [this](int) { Cancel(); });
  return true;
}

void CDiffuseDlgBase::EnableControls(bool) {
  // The preview runs beside the dialog, which stays live: new values stop it.
}

void CDiffuseDlgBase::done(int result) {
  ended_ = true;
  Cancel();
  CEffectPreviewDlg::done(result);
}

void CDiffuseDlgBase::Cancel() {
  if (job_) job_->cancel = true;
  job_.reset();
}

CEffectPreviewDlg::PreviewImage CDiffuseDlgBase::Preview(const PreviewImage& region, const RowDone&) {
  const int radius = GetSliderPos(kRadiusSlider), threshold = GetSliderPos(thresholdSlider_);
  // The routine works in rows that run downward: the angles negated.
  std::vector<int> angles;
  for (auto [slider, start] : angleSliders_) angles.push_back(0 - GetSliderPos(slider));
  if (shown_ && shown_->Same(region, radius, angles, threshold)) {
    SetProgressPos(kPreviewProgress, region.height);
    return shown_->result;
  }
  if (job_ && job_->Same(region, radius, angles, threshold)) return region;
  Cancel();
  if (ended_) return region;
  auto job = std::make_shared<Job>();
  job->region = region;
  job->radius = radius;
  job->threshold = threshold;
  job->angles = angles;
  job_ = job;
  SetProgressPos(kPreviewProgress, 0);
  std::erase_if(threads_, [](auto& worker) {
    if (!worker.first->done.load(std::memory_order_acquire)) return false;
    worker.second->join();
    return true;
  });
  // The worker only counts its rows and marks the job done; the dialog's
  // own timer reads both on this thread, so nothing crosses back but the
  // job's atomics.
  const auto run = [job] {
    try {
      job->result = zv::PreviewDiffuse(
          job->region, job->radius, job->angles, job->threshold,
          [&] { job->rows.fetch_add(1, std::memory_order_relaxed); }, &job->cancel);
    } catch (const std::bad_alloc&) {
      job->noMemory.store(true, std::memory_order_relaxed);
    }
    job->done.store(true, std::memory_order_release);
  };
  try {
    threads_.emplace_back(job, std::make_unique<std::thread>(run));
  } catch (const std::system_error&) {
    run();  // no thread to be had: the preview is made here
  } catch (const std::bad_alloc&) {
    run();
  }
  poll_->start();
  return region;
}

void CDiffuseDlgBase::Poll() {
  if (!job_) {
    poll_->stop();
    return;
  }
  SetProgressPos(kPreviewProgress, job_->rows.load(std::memory_order_relaxed));
  if (job_->done.load(std::memory_order_acquire)) Finished(job_.get());
}

void CDiffuseDlgBase::Finished(Job* job) {
  if (!job_ || job_.get() != job || job->cancel) return;
  if (job->noMemory) {
    // The pane keeps what it shows; the values can still be confirmed.
    job_.reset();
    SetProgressPos(kPreviewProgress, 0);
    zv::MessageBox(QString::fromUtf8(zv::kOutOfMemoryText), zv::MB_OK, zv::MB_ICONERROR);
    return;
  }
  shown_ = job_;
  job_.reset();
  Repaint();
}

void CDiffuseDlgBase::WaitForPreview() {
  while (job_) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  FlushRepaint();
}

CDiffuseCloudDlg::CDiffuseCloudDlg() : CDiffuseDlgBase(160, {}, 1067) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_threshold);
}

CDiffuseLineDlg::CDiffuseLineDlg() : CDiffuseDlgBase(157, {{1067, 0}}, 1068) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_angle);
  ExchangeSlider(1068, &m_threshold);
}

CDiffuseCrossDlg::CDiffuseCrossDlg() : CDiffuseDlgBase(158, {{1067, 45}, {1068, -45}}, 1069) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_angle1);
  ExchangeSlider(1068, &m_angle2);
  ExchangeSlider(1069, &m_threshold);
}

CDiffuseSnowDlg::CDiffuseSnowDlg() : CDiffuseDlgBase(159, {{1067, -30}, {1068, 30}, {1069, 90}}, 1070) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_angle1);
  ExchangeSlider(1068, &m_angle2);
  ExchangeSlider(1069, &m_angle3);
  ExchangeSlider(1070, &m_threshold);
}
