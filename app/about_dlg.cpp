/*
 * Builds the about box: the main tool bar's high-quality command icon at 48 pixels, the name and
 * tagline stacked in a column, and an OK button that accepts the dialog and is the default, so
 * Enter closes it.
 */
#include "app/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/toolbar_icons.h"
#include "res/command_ids.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  auto* icon = new QLabel(this);
  icon->setPixmap(zv::ToolBarIcon(res::ID_CREATE_HIGH_QUALITY).pixmap(48, 48));
  auto* name = new QLabel(QStringLiteral("Zelvora Version 1.0"), this);
  auto* line = new QLabel(QStringLiteral("写真でつくるフォトモザイク"), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(line);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  top->addWidget(ok, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addLayout(top);
  // The dialog is fixed at its layout's natural size, grown to at least 340 by 140; a hint of 300
  // by 100 gives 340 by 140.
  setFixedSize(sizeHint().expandedTo(QSize(340, 140)));
}
