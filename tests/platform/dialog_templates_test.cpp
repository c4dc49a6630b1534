/*
 * Walks every dialog template and checks four things: template ids are unique and each finds its
 * own template, control ids are unique within a template apart from IDC_STATIC, every control lies
 * within the template's width and height, and a dialog built from the id takes the caption as its
 * title.
 */
#include <QString>

#include <gtest/gtest.h>

#include <set>

#include "platform/dialog.h"
#include "res/dialog_template.h"

namespace {

// Every template of the program can be found by its id, and builds.
TEST(DialogTemplates, IdsAreUniqueAndEveryTemplateBuilds) {
  std::set<int> templateIds;
  for (const res::DialogTemplate* t : res::AllDialogTemplates()) {
    SCOPED_TRACE(t->id);
    EXPECT_TRUE(templateIds.insert(t->id).second) << "template id used twice";
    EXPECT_EQ(res::FindDialogTemplate(t->id), t);
    std::set<int> controlIds;
    for (const res::ControlTemplate& c : t->controls) {
      if (c.id != res::IDC_STATIC) {
        EXPECT_TRUE(controlIds.insert(c.id).second) << "control id used twice: " << c.id;
      }
      EXPECT_GE(c.x, 0);
      EXPECT_LE(c.x + c.cx, t->cx) << c.id;
      EXPECT_LE(c.y + c.cy, t->cy) << c.id;
    }
    zv::TemplateDialog dlg(t->id);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(t->caption));
  }
  // An id that no template uses finds nothing.
  EXPECT_EQ(res::FindDialogTemplate(-12345), nullptr);
  EXPECT_TRUE(templateIds.count(167) && templateIds.count(168) && templateIds.count(169));
}

}  // namespace
