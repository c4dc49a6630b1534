#include "app/progress_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"

namespace {
constexpr int kAbortButtonId = 1248;
constexpr int kTextId = 1292;

const char* const kCaption = "処理中";
}  // namespace

CProgressDlg::CProgressDlg(CPixmondeView* pView) : QDialog(pView), m_pView(pView) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QString::fromUtf8(kCaption));
  setModal(false);

  m_text = new QLabel(this);
  m_text->setObjectName(QStringLiteral("ctl_%1").arg(kTextId));
  m_text->setWordWrap(true);
  m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_text->setMinimumSize(320, 120);

  m_abortButton = new QPushButton(QStringLiteral("中止"), this);
  m_abortButton->setObjectName(QStringLiteral("ctl_%1").arg(kAbortButtonId));
  m_abortButton->setAutoDefault(false);
  m_abortButton->setMinimumWidth(80);
  connect(m_abortButton, &QPushButton::clicked, this, &CProgressDlg::OnAbort);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_abortButton);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(m_text, 1);
  layout->addLayout(buttons);
  FixSizeForEveryText();
}

void CProgressDlg::FixSizeForEveryText() {
  // One size for every operation, tall enough for the longest text: the
  // window never has to grow or be resized, and a window of fixed size gets
  // no sizing border from the window manager (a strip along its bottom edge
  // that would read as a bar squeezed flat).
  const int width = std::max(340, layout()->minimumSize().width());
  const QMargins margins = layout()->contentsMargins();
  const int textWidth = width - margins.left() - margins.right();
  int textHeight = m_text->minimumHeight();
  for (int mode = 1; mode <= 4; ++mode) {
    QLabel probe(ModeText(mode));
    probe.setFont(m_text->font());
    probe.setWordWrap(true);
    textHeight = std::max(textHeight, probe.heightForWidth(textWidth));
  }
  m_text->setMinimumHeight(textHeight);
  const int height = margins.top() + textHeight + layout()->spacing() + m_abortButton->sizeHint().height() +
                     margins.bottom();
  setFixedSize(width, std::max(height, layout()->minimumSize().height()));
}

QString CProgressDlg::ModeText(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("高画質モードで作成しています。");
    case 2: return QStringLiteral("高画質モードで観賞");
    case 3:
      return QStringLiteral(
          "高速モードで作成しています。\n\n"
          "高速モードでは、コマ画像の縮小を簡易的にしていますので、コマ画像のギザギザが目立つ場合があります。\n\n"
          "コマ画像のギザギザが気になる場合は、高画質モードで作り直してください。");
    case 4: return QStringLiteral("高速モードで観賞");
    default: return QString();
  }
}

void CProgressDlg::ShowForMode(int mode) {
  if (mode >= 1 && mode <= 4) {
    setWindowTitle(QString::fromUtf8(kCaption));
    m_text->setText(ModeText(mode));
  }
  show();
  raise();
}

void CProgressDlg::OnAbort() {
  if (m_pView) m_pView->OnProgressAbort();
}

QString CProgressDlg::OperationText() const { return m_text->text(); }

void CProgressDlg::closeEvent(QCloseEvent* event) { event->ignore(); }

// ---- the picture view's side of the progress window ------------------------

void CPixmondeView::ShowProgressWindow(int mode) {
  // A window of its own above the frame (a dialog parented to the view), so
  // its button stays live while the frame's input is blocked.
  if (!m_pProgressDlg) m_pProgressDlg = new CProgressDlg(this);
  m_pProgressDlg->ShowForMode(mode);
}

void CPixmondeView::HideProgressWindow() { OnProgressAbort(); }

int CPixmondeView::OnProgressAbort() {
  if (g_pDoc) {
    // A running build keeps m_busy until it has unwound (nothing else may
    // start meanwhile); it stops at its next pump point.
    if (g_pDoc->m_buildActive)
      g_pDoc->RequestBuildAbort();
    else
      g_pDoc->m_busy = 0;
    g_pDoc->m_viewingActive = 0;
  }
  if (!m_pProgressDlg) return 0;
  const bool wasVisible = m_pProgressDlg->isVisible();
  m_pProgressDlg->hide();
  return wasVisible ? 1 : 0;
}
