/*
 * Builds the panel's controls from a template, given by id or by value, and fixes the panel's
 * minimum size to the template's size mapped to pixels by MapDialogRect.
 */
#include "platform/dialog_panel.h"

namespace zv {

TemplatePanel::TemplatePanel(int templateId, QWidget* parent) : QWidget(parent), DialogControls(this, templateId) {
  setMinimumSize(sizeHint());
}

TemplatePanel::TemplatePanel(const res::DialogTemplate& dialogTemplate, QWidget* parent)
    : QWidget(parent), DialogControls(this, dialogTemplate) {
  setMinimumSize(sizeHint());
}

QSize TemplatePanel::sizeHint() const { return MapDialogRect(0, 0, Template().cx, Template().cy).size(); }

}  // namespace zv
