#include "platform/ui_seam.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(UiScript, AnswersInOrderAndRecordsTexts) {
  zv::UiScript script;
  script.messageAnswers = {zv::IDNO};
  EXPECT_EQ(zv::MessageBox("消去しますか？", zv::MB_YESNO), zv::IDNO);
  EXPECT_EQ(zv::MessageBox("完了"), zv::IDOK);  // empty queue: first button
  ASSERT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(script.messages[0], QStringLiteral("消去しますか？"));

  script.fileAnswers = {"/tmp/a.jpg"};
  EXPECT_EQ(zv::ChooseFile({}), QStringLiteral("/tmp/a.jpg"));
  EXPECT_TRUE(zv::ChooseFile({}).isEmpty());  // cancelled
  EXPECT_TRUE(zv::ChooseFolder("フォルダ").isEmpty());

  QDialog dialog;
  script.dialogHandlers.push_back([](QDialog& d) { d.accept(); return 0; });
  EXPECT_EQ(zv::ExecDialog(dialog), QDialog::Accepted);
  EXPECT_EQ(zv::ExecDialog(dialog), QDialog::Rejected);
  EXPECT_EQ(script.dialogsShown, 2);

  zv::WaitPumping(500);
  EXPECT_EQ(script.waits, std::vector<int>{500});
}
