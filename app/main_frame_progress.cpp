// The bottom bar: progress bar, cell text and status text side by side, and
// the helpers every long operation reports through.
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/rqv_view.h"
#include "platform/elided_label.h"
#include "platform/progress_bar.h"
#include "res/command_ids.h"

namespace {
// The progress bar is 146 dialog units wide.
constexpr int kProgressWidth = 219;
}  // namespace

void CMainFrame::CreateBottomBar() {
  m_wndBottomBar = new QWidget;
  m_wndBottomBar->setObjectName(QStringLiteral("BottomBar128"));
  auto* layout = new QHBoxLayout(m_wndBottomBar);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(12);

  m_progressBar = new QProgressBar(m_wndBottomBar);
  m_progressBar->setObjectName(QStringLiteral("ctl_%1").arg(res::IDC_PROGRESS));
  m_progressBar->setTextVisible(false);
  m_progressBar->setFixedWidth(kProgressWidth);
  m_progressBar->setFixedHeight(16);
  m_progressBar->setRange(0, 100);
  m_progressBar->setValue(0);
  m_progressBar->hide();

  // The texts never widen the window: each is cut short with "…" where its
  // share of the bar is too narrow. Short texts keep their whole width and
  // long ones share the rest; the room they leave lies between the cell text
  // at the left and the status text, which stays beside the picture's name
  // and size at the right.
  m_cellText = new zv::ElidedLabel(Qt::ElideRight, m_wndBottomBar);
  m_cellText->setObjectName(QStringLiteral("ctl_%1").arg(res::IDC_CELL_TEXT));
  m_statusText = new zv::ElidedLabel(Qt::ElideMiddle, m_wndBottomBar);  // often a path: both ends stay
  m_statusText->setObjectName(QStringLiteral("ctl_%1").arg(res::IDC_STATUS_TEXT));
  m_statusText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_pictureText = new zv::ElidedLabel(Qt::ElideRight, m_wndBottomBar);
  m_pictureText->setObjectName(QStringLiteral("PictureName"));
  m_pictureText->hide();
  m_pictureSize = new QLabel(m_wndBottomBar);
  m_pictureSize->setObjectName(QStringLiteral("PictureSize"));
  m_pictureSize->setTextFormat(Qt::PlainText);
  m_pictureSize->hide();

  layout->addWidget(m_progressBar);
  layout->addWidget(m_cellText, 1);
  layout->addStretch(0);
  layout->addWidget(m_statusText, 1);
  layout->addWidget(m_pictureText, 1);
  layout->addWidget(m_pictureSize);
  m_wndBottomBar->setMinimumHeight(24);
}

namespace {
// Puts the control's range and position on the widget. A range whose two
// ends are equal shows an empty bar, as the system control does (Qt would
// show a busy animation). Steps made inside a paint (a picture recomposed
// while it is drawn) reach the screen at the next event-loop turn.
void ShowOn(QProgressBar& bar, const zv::ProgressModel& model) {
  const int lo = std::min(model.lower(), model.upper());
  const int hi = std::max(model.lower(), model.upper());
  if (lo == hi) {
    zv::SetBarRange(bar, 0, 1);
    zv::SetBarValue(bar, 0);
    return;
  }
  zv::SetBarRange(bar, lo, hi);
  zv::SetBarValue(bar, model.GetProgressPos());
}
}  // namespace

void CMainFrame::ShowProgressBar() {
  m_cellText->clear();
  // Showing a widget lays the bar out again: never from inside a paint.
  m_progressShown = true;
  zv::AfterPaint(*this, [this] {
    m_statusText->show();
    m_progressBar->show();
  });
}

bool CMainFrame::IsProgressBarVisible() const { return m_progressShown || !m_progressBar->isHidden(); }

int CMainFrame::SetProgressRange(int lower, int upper) {
  const int previous = m_progress.SetProgressRange(lower, upper);
  ShowOn(*m_progressBar, m_progress);
  return previous;
}

void CMainFrame::SetProgressPos(int pos) {
  m_progress.SetProgressPos(pos);
  ShowOn(*m_progressBar, m_progress);
}

int CMainFrame::GetProgressPos() const { return m_progress.GetProgressPos(); }

void CMainFrame::SetStatusText(const QString& text) { m_statusText->setText(text); }
QString CMainFrame::StatusText() const { return m_statusText->text(); }
void CMainFrame::SetCellText(const QString& text) { m_cellText->setText(text); }
QString CMainFrame::CellText() const { return m_cellText->text(); }

void CMainFrame::ShowCellText() {
  if (!m_mosaicView) return;
  SetCellText(QString::asprintf("%03d_%03d", m_mosaicView->m_hitCol, m_mosaicView->m_hitRow));
}
