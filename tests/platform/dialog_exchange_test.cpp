/*
 * Tests the value exchange of zv::TemplateDialog, where each Exchange call binds a member to a
 * control id with a range or length limit. DoModal writes every member into its control before the
 * dialog's OnInitDialog code runs, and it does so again on every call. Accepting reads the values
 * back in the order the fields were registered. The first field that fails gets one message, focus
 * and a full selection of its text, and the dialog stays open. The tests also fix the result codes
 * that DoModal returns.
 */
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dialog_test_template.h"
#include "platform/dialog.h"

namespace {

// A dialog with one value member of each kind, exchanged in this order.
class ExchangeDlg : public zv::TemplateDialog {
 public:
  // Registration order is the order of the checks on OK, so a bad 1000 is reported before a bad
  // 1001.
  ExchangeDlg() : TemplateDialog(dialogtest::kTemplate) {
    Exchange(1000, &m_count, 1, 100);
    Exchange(1001, &m_size, 10, 20);
    ExchangeText(1002, &m_name, 5);
    Exchange(1003, &m_scale, 0.5, 2.0);
    ExchangeCheck(1010, &m_check);
    ExchangeRadio(1020, &m_first);
    ExchangeRadio(1040, &m_second);
    ExchangeSlider(1050, &m_slider);
    // This handler records the edit's text on each change, so the tests can see that handlers
    // already run while the values go in.
    OnChange(1000, [this] { changesSeen.push_back(GetDlgItemText(1000)); });
  }
  int m_count = 5, m_size = 15;
  QString m_name = "abc";
  double m_scale = 1.25;
  int m_check = 1, m_first = -1, m_second = 1, m_slider = 30;

  std::vector<QString> changesSeen;
  QString textAtInit;
  int initRuns = 0;

 protected:
  bool OnInitDialog() override {
    // The members are already in the controls when the rest of this method runs, which is why
    // textAtInit reads "5".
    TemplateDialog::OnInitDialog();
    ++initRuns;
    textAtInit = GetDlgItemText(1000);
    // Widening the slider range here does not disturb the exchanged position 30, and it lets the
    // test set 150 later.
    SetSliderRange(1050, 0, 200);
    return true;
  }
};

zv::TemplateDialog& T(QDialog& d) { return dynamic_cast<zv::TemplateDialog&>(d); }

TEST(DialogExchange, OpeningPutsValuesInBeforeTheDialogAdjustsAndOkReadsThemBack) {
  zv::UiScript script;
  ExchangeDlg dlg;
  script.dialogHandlers.push_back([](QDialog& d) {
    auto& t = T(d);
    EXPECT_EQ(t.GetDlgItemText(1001), "15");
    EXPECT_EQ(t.GetDlgItemText(1002), "abc");
    EXPECT_EQ(t.GetDlgItemText(1003), "1.25");
    EXPECT_EQ(t.IsDlgButtonChecked(1010), 1);
    EXPECT_EQ(t.GetRadioIndex(1020), -1);
    EXPECT_EQ(t.GetRadioIndex(1040), 1);
    EXPECT_EQ(t.GetSliderPos(1050), 30);
    // Surrounding spaces are accepted for integers, so " 100 " reads as 100, the top of the 1..100
    // range.
    t.SetDlgItemText(1000, " 100 ");
    t.SetDlgItemText(1001, "10");
    t.SetDlgItemText(1002, "名前");
    t.SetDlgItemText(1003, "2");
    t.CheckDlgButton(1010, 0);
    // CheckRadioButton picks 1022, which reads back as index 2 of the group starting at 1020.
    t.CheckRadioButton(1020, 1022, 1022);
    t.SetSliderPos(1050, 150);
    d.accept();
    return 0;
  });
  ASSERT_EQ(dlg.DoModal(), zv::IDOK);
  EXPECT_EQ(dlg.initRuns, 1);
  EXPECT_EQ(dlg.textAtInit, "5");
  EXPECT_EQ(dlg.changesSeen.front(), "5");  // handlers run while the values go in
  EXPECT_EQ(dlg.m_count, 100);
  EXPECT_EQ(dlg.m_size, 10);
  EXPECT_EQ(dlg.m_name, "名前");
  EXPECT_EQ(dlg.m_scale, 2.0);
  EXPECT_EQ(dlg.m_check, 0);
  EXPECT_EQ(dlg.m_first, 2);
  EXPECT_EQ(dlg.m_second, 1);
  EXPECT_EQ(dlg.m_slider, 150);
  EXPECT_TRUE(script.messages.empty());
}

TEST(DialogExchange, FirstBadFieldInExchangeOrderIsReportedAndKeepsTheDialogOpen) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // Out-of-range numbers, including one too long for int, get the range message. Text that is not
  // wholly one number, such as "", "12x" or "1 2", gets the plain message, and text over five
  // characters gets the length message.
  const Case cases[] = {
      {1000, "101", "1 から 100 までの整数を入力してください。"},
      {1000, "0", "1 から 100 までの整数を入力してください。"},
      {1000, "-5", "1 から 100 までの整数を入力してください。"},
      {1000, "99999999999", "1 から 100 までの整数を入力してください。"},
      {1000, "", "整数を入力してください。"},
      {1000, "12x", "整数を入力してください。"},
      {1000, "1 2", "整数を入力してください。"},
      {1001, "9", "10 から 20 までの整数を入力してください。"},
      {1002, "abcdef", "5 文字以内で入力してください。"},
      {1003, "2.5", "0.5 から 2 までの数値を入力してください。"},
      {1003, "x", "数値を入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
    zv::UiScript script;
    ExchangeDlg dlg;
    bool openAfterFirstOk = false;
    QWidget* focused = nullptr;
    QString selected;
    script.dialogHandlers.push_back([&](QDialog& d) {
      auto& t = T(d);
      // The edit's own limit is lifted to reach the check behind it.
      if (c.id == 1002) static_cast<QLineEdit*>(t.GetDlgItem(1002))->setMaxLength(32767);
      t.SetDlgItemText(c.id, QString::fromUtf8(c.text));
      if (c.id == 1000) t.SetDlgItemText(1001, "99");  // a later bad field is not reported
      d.accept();
      // A result of -1 after accept means the refused OK left the dialog running.
      openAfterFirstOk = d.result() == -1;
      focused = d.focusWidget();
      selected = static_cast<QLineEdit*>(t.GetDlgItem(c.id))->selectedText();
      // Valid text in every edit lets the second accept close the dialog with OK.
      t.SetDlgItemText(1000, "7");
      t.SetDlgItemText(1001, "11");
      t.SetDlgItemText(1002, "ok");
      t.SetDlgItemText(1003, "0.5");
      d.accept();
      return 0;
    });
    ASSERT_EQ(dlg.DoModal(), zv::IDOK);
    EXPECT_TRUE(openAfterFirstOk);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], QString::fromUtf8(c.message));
    EXPECT_EQ(focused, dlg.GetDlgItem(c.id));
    EXPECT_EQ(selected, QString::fromUtf8(c.text));
    // The members hold the values from the second, successful accept.
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_EQ(dlg.m_scale, 0.5);
  }
}

TEST(DialogExchange, TextLimitIsAppliedToTheEditOnOpening) {
  zv::UiScript script;
  ExchangeDlg dlg;
  dlg.m_name = "abcdefgh";
  script.dialogHandlers.push_back([](QDialog& d) {
    // The member exceeds its five-character limit, so opening shows only its first five
    // characters.
    EXPECT_EQ(T(d).GetDlgItemText(1002), "abcde");
    return 0;
  });
  dlg.DoModal();
}

TEST(DialogExchange, ResultCodesOfDoModal) {
  struct Case {
    const char* what;
    std::function<int(QDialog&)> handler;
    int code;
    int messages;
  };
  // Returning IDOK from a handler still runs validation: with a bad value it shows one message and
  // ends as IDCANCEL. A handler that returns 0 without a press also ends as IDCANCEL, and the code
  // given to EndDialog is passed through as is.
  const Case cases[] = {
      {"cancel pressed", [](QDialog& d) { d.reject(); return 0; }, zv::IDCANCEL, 0},
      {"OK button clicked", [](QDialog& d) { static_cast<QPushButton*>(T(d).GetDlgItem(1))->click(); return 0; },
       zv::IDOK, 0},
      {"Cancel button clicked",
       [](QDialog& d) { static_cast<QPushButton*>(T(d).GetDlgItem(2))->click(); return int(zv::IDOK); }, zv::IDCANCEL, 0},
      {"closed without an answer", [](QDialog&) { return 0; }, zv::IDCANCEL, 0},
      {"OK answered without pressing: still validated",
       [](QDialog& d) { T(d).SetDlgItemText(1000, "500"); return int(zv::IDOK); }, zv::IDCANCEL, 1},
      {"OK answered with valid values", [](QDialog&) { return int(zv::IDOK); }, zv::IDOK, 0},
      {"OK refused, then given up", [](QDialog& d) { T(d).SetDlgItemText(1001, "1"); d.accept(); return int(zv::IDOK); },
       zv::IDCANCEL, 1},
      {"own end code", [](QDialog& d) { static_cast<zv::TemplateDialog&>(d).EndDialog(7); return 0; }, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zv::UiScript script;
    script.dialogHandlers.push_back(c.handler);
    ExchangeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), c.code);
    EXPECT_EQ(static_cast<int>(script.messages.size()), c.messages);
  }
}

TEST(DialogExchange, EveryDoModalInitialisesAgain) {
  zv::UiScript script;
  ExchangeDlg dlg;
  script.dialogHandlers.push_back([](QDialog& d) { T(d).SetDlgItemText(1000, "9"); d.reject(); return 0; });
  script.dialogHandlers.push_back([](QDialog& d) {
    EXPECT_EQ(T(d).GetDlgItemText(1000), "5");  // the cancelled edit did not reach the member
    d.accept();
    return 0;
  });
  EXPECT_EQ(dlg.DoModal(), zv::IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), zv::IDOK);
  // Each DoModal runs OnInitDialog once, and m_count stays 5 because the second run accepted the
  // text it had just put in.
  EXPECT_EQ(dlg.initRuns, 2);
  EXPECT_EQ(dlg.m_count, 5);
}

}  // namespace
