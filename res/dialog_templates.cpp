/*
 * Joins every family's template table into one list of pointers, built once on first use. Both the
 * full listing and the lookup by id walk that list.
 */
#include <vector>

#include "res/dialog_templates.h"

namespace res {
namespace {

// Every family's table, in one list. A new family adds one line here.
std::vector<const DialogTemplate*> CollectTemplates() {
  std::vector<const DialogTemplate*> all;
  // For a duplicated id, the family listed first here is the one FindDialogTemplate returns.
  for (auto family : {ImageDialogTemplates(), MosaicDialogTemplates(), CaptureDialogTemplates(),
                      MosaicViewDialogTemplates(),
                      ComposeDialogTemplates(),
                      ToneDialogTemplates(),
                      SizeDialogTemplates(),
                      EditingDialogTemplates(),
                      ColourFilterDialogTemplates(),
                      BlurFilterDialogTemplates(),
                      CellTextureDialogTemplates(),
                      CellMosaicDialogTemplates(),
                      SketchDialogTemplates(),
                      })
    for (const DialogTemplate& t : family) all.push_back(&t);
  return all;
}

}  // namespace

std::span<const DialogTemplate* const> AllDialogTemplates() {
  // Built once, thread-safely, on the first call, and it lives until the program ends, so the
  // returned span stays valid.
  static const std::vector<const DialogTemplate*> all = CollectTemplates();
  return all;
}

const DialogTemplate* FindDialogTemplate(int id) {
  for (const DialogTemplate* t : AllDialogTemplates())
    if (t->id == id) return t;
  return nullptr;
}

}  // namespace res
