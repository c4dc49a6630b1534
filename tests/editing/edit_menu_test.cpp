// The editing menu: every item reaches a command (of the document, or the
// frame's compositing tools), and the
// items follow the update rule of the editing commands.
#include <gtest/gtest.h>

#include "app/frame_fixture.h"
#include "image/zv_image.h"
#include "res/edit_menu_items.h"
#include "support/test_helpers.h"

namespace {

class EditMenu : public zvtest::FrameTest {};

TEST_F(EditMenu, EveryItemHasItsCommand) {
  for (const res::EditMenuItem& item : res::EditMenuItems())
    EXPECT_TRUE(doc->HasHandler(item.id) || frame->HasHandler(item.id)) << item.id << " " << item.popup << " > " << item.text;
}

TEST_F(EditMenu, ItemsNeedAPictureAndNoCompositing) {
  const auto enabledCount = [] {
    int n = 0;
    for (const res::EditMenuItem& item : res::EditMenuItems()) n += zv::CommandRouter::Query(item.id).enabled;
    return n;
  };
  const auto isEditing = [&](const res::EditMenuItem& item) {
    const std::string top = std::string(item.popup).substr(0, std::string(item.popup).find(" > "));
    return top == "編集" || top == "色補正" || top == "フィルタ" || top == "グラデーション";
  };
  int editingItems = 0;
  for (const res::EditMenuItem& item : res::EditMenuItems()) editingItems += isEditing(item);
  EXPECT_EQ(editingItems, 181);
  EXPECT_EQ(enabledCount(), 1);  // no picture: nothing but 画像を開く, which needs none
  doc->m_pImage = zvtest::MakeSolid(8, 6, 10, 20, 30).release();
  for (const res::EditMenuItem& item : res::EditMenuItems())
    if (isEditing(item)) EXPECT_TRUE(zv::CommandRouter::Query(item.id).enabled) << item.id;
  doc->m_composeMode = 1;
  for (const res::EditMenuItem& item : res::EditMenuItems())
    if (isEditing(item)) EXPECT_FALSE(zv::CommandRouter::Query(item.id).enabled) << item.id;
}

}  // namespace
