/*
 * Opens the colour dialog unless a ColorScript is installed; scripts nest, each restoring the one
 * before it when destroyed, and the newest answers.
 */
#include "platform/color_chooser.h"

#include <QColorDialog>

namespace zv {
namespace {
ColorScript* g_colorScript = nullptr;
}  // namespace

ColorScript::ColorScript() : previous_(g_colorScript) { g_colorScript = this; }
ColorScript::~ColorScript() { g_colorScript = previous_; }
ColorScript* ColorScript::Current() { return g_colorScript; }

bool ChooseColor(COLORREF& colour, QWidget* parent) {
  if (g_colorScript) {
    // The start colour is recorded even when the script then answers Cancel.
    g_colorScript->startColors.push_back(colour);
    std::optional<COLORREF> answer;
    if (!g_colorScript->answers.empty()) {
      answer = g_colorScript->answers.front();
      g_colorScript->answers.pop_front();
    }
    if (!answer) return false;
    // The mask keeps only the low three bytes of the scripted answer.
    colour = *answer & 0xFFFFFF;
    return true;
  }
  const QColor chosen =
      QColorDialog::getColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)), parent);
  if (!chosen.isValid()) return false;
  colour = RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

}  // namespace zv
