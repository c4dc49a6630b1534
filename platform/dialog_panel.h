// A child window built from a dialog template: the dialog bars docked in the
// main window. Same control access, notifications and data exchange as
// TemplateDialog; no OK/Cancel handling.
#pragma once

#include <QWidget>

#include "platform/dialog_controls.h"

namespace zv {

class TemplatePanel : public QWidget, public DialogControls {
 public:
  explicit TemplatePanel(int templateId, QWidget* parent = nullptr);
  explicit TemplatePanel(const res::DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

  // The template's size in pixels.
  QSize sizeHint() const override;
};

}  // namespace zv
