// The bottom bar's progress bar and status text as the long picture routines
// see them. The main frame implements ProgressSink on its real controls; tests
// and headless tools use ProgressModel, which keeps the same semantics.
#pragma once

#include <QString>

namespace zv {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // Empties the cell text, shows the status text and the progress bar.
  virtual void ShowProgressBar() = 0;
  virtual bool IsProgressBarVisible() const = 0;
  // Sets the range and clamps the position into it; returns the previous
  // range packed as (lower & 0xFFFF) | (upper << 16).
  virtual int SetProgressRange(int lower, int upper) = 0;
  // Clamps pos into the range.
  virtual void SetProgressPos(int pos) = 0;
  virtual int GetProgressPos() const = 0;
  virtual void SetStatusText(const QString& text) = 0;
};

// A progress bar with the semantics of the Windows progress control.
class ProgressModel : public ProgressSink {
 public:
  void ShowProgressBar() override;
  bool IsProgressBarVisible() const override { return visible_; }
  int SetProgressRange(int lower, int upper) override;
  void SetProgressPos(int pos) override;
  int GetProgressPos() const override { return pos_; }
  void SetStatusText(const QString& text) override { status_ = text; }

  int lower() const { return lower_; }
  int upper() const { return upper_; }
  const QString& statusText() const { return status_; }
  const QString& cellText() const { return cellText_; }
  void setCellText(const QString& text) { cellText_ = text; }
  void hide() { visible_ = false; }

 private:
  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  bool visible_ = false;
  QString status_;
  QString cellText_;
};

// The sink every routine reports to. Without an installed sink a private
// ProgressModel takes the reports.
ProgressSink& Progress();
// Installs sink (nullptr restores the private model); returns the previous one.
ProgressSink* SetProgressSink(ProgressSink* sink);

}  // namespace zv
