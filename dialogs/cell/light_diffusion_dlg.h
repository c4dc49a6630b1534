// The four light-diffusion dialogs (クラウド 160, ライン 157, クロス 158,
// スノー 159): radius, up to three angles and the threshold, previewed behind
// the check box. The preview can take very long, so it runs on a worker
// thread: the pane shows the plain region until it is done, the progress bar
// follows its rows, and new values, an unchecked box or the dialog's end
// cancel it.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "dialogs/core/effect_preview_dlg.h"

class QTimer;

class CDiffuseDlgBase : public CEffectPreviewDlg {
 public:
  ~CDiffuseDlgBase() override;

  int m_radius = 0;
  int m_threshold = 0;

  // Whether a preview is being computed (tests wait on it).
  bool PreviewRunning() const { return job_ != nullptr; }
  // Waits for the running preview and shows it (tests).
  void WaitForPreview();

 protected:
  // angleSliders: the angle sliders in order (1067 upward), with their starts.
  CDiffuseDlgBase(int templateId, std::vector<std::pair<int, int>> angleSliders, int thresholdSlider);

  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
  void EnableControls(bool enable) override;
  void done(int result) override;

 private:
  struct Job;
  void Cancel();
  void Finished(Job* job);
  void Poll();  // shows the running job's rows, and its result once done

  std::vector<std::pair<int, int>> angleSliders_;
  bool ended_ = false;  // a refresh after the end starts nothing
  int thresholdSlider_;
  QTimer* poll_ = nullptr;  // runs while a job does
  std::shared_ptr<Job> job_;                     // the running preview
  std::shared_ptr<Job> shown_;                   // the last finished one
  // Every worker with its job; finished ones are joined before a new one starts.
  std::vector<std::pair<std::shared_ptr<Job>, std::unique_ptr<std::thread>>> threads_;
};

class CDiffuseCloudDlg : public CDiffuseDlgBase {
 public:
  CDiffuseCloudDlg();
};

class CDiffuseLineDlg : public CDiffuseDlgBase {
 public:
  CDiffuseLineDlg();
  int m_angle = 0;
};

class CDiffuseCrossDlg : public CDiffuseDlgBase {
 public:
  CDiffuseCrossDlg();
  int m_angle1 = 0;
  int m_angle2 = 0;
};

class CDiffuseSnowDlg : public CDiffuseDlgBase {
 public:
  CDiffuseSnowDlg();
  int m_angle1 = 0;
  int m_angle2 = 0;
  int m_angle3 = 0;
};
