/*
 * Exercises the control layer of zv::TemplateDialog, built from one shared test template. Controls
 * are looked up by numeric id, placed in dialog units derived from the UI font, and read or set
 * through id-based calls. The tests pin down which changes run registered handlers: user actions
 * on radio buttons, sliders, lists and combos notify while program calls do not, and edit changes
 * notify for both. Calls on an id with no control do nothing, and reads on such an id return
 * empty.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dialog_test_template.h"
#include "platform/dialog.h"
#include "platform/dialog_pane.h"

namespace {

class DialogControlsTest : public ::testing::Test {
 protected:
  // Each test gets a fresh dialog from the same template, so state set in one test does not reach
  // the next.
  zv::TemplateDialog dlg{dialogtest::kTemplate};
};

TEST_F(DialogControlsTest, ControlsAreReachedByIdWithTheirKindAndPlace) {
  EXPECT_NE(qobject_cast<QLineEdit*>(dlg.GetDlgItem(1000)), nullptr);
  EXPECT_NE(qobject_cast<QCheckBox*>(dlg.GetDlgItem(1010)), nullptr);
  EXPECT_NE(qobject_cast<QRadioButton*>(dlg.GetDlgItem(1021)), nullptr);
  EXPECT_NE(qobject_cast<QSlider*>(dlg.GetDlgItem(1050)), nullptr);
  EXPECT_NE(qobject_cast<QListWidget*>(dlg.GetDlgItem(1070)), nullptr);
  EXPECT_NE(qobject_cast<QComboBox*>(dlg.GetDlgItem(1071)), nullptr);
  EXPECT_NE(dlg.GetPane(1080), nullptr);
  EXPECT_NE(qobject_cast<QLabel*>(dlg.GetDlgItem(1090)), nullptr);
  EXPECT_TRUE(qobject_cast<QPushButton*>(dlg.GetDlgItem(zv::IDOK))->isDefault());
  // An id absent from the template yields no control, and so do controls carrying the static id;
  // GetPane finds panes alone, so an edit's id gives null there.
  EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
  EXPECT_EQ(dlg.GetDlgItem(res::IDC_STATIC), nullptr);
  EXPECT_EQ(dlg.GetPane(1000), nullptr);

  // Dialog units through the UI font: the dialog and each control sit where the template says.
  const zv::DialogBaseUnits units = dlg.BaseUnits();
  EXPECT_GT(units.x, 0);
  EXPECT_GT(units.y, units.x);
  // The dialog's own size is the template's 195 by 200 dialog units mapped through the base units.
  EXPECT_EQ(dlg.size(), dlg.MapDialogRect(0, 0, 195, 200).size());
  EXPECT_EQ(dlg.GetDlgItem(1001)->geometry(), dlg.MapDialogRect(50, 7, 40, 14));
  // Four horizontal dialog units make one base unit x and eight vertical ones make one base unit
  // y, so (4,8) lands exactly on (units.x, units.y).
  EXPECT_EQ(dlg.MapDialogRect(4, 8, 0, 0).topLeft(), QPoint(units.x, units.y));
  // The group box lies beneath the controls drawn inside it although it comes later.
  auto* box = dlg.findChild<QGroupBox*>();
  ASSERT_NE(box, nullptr);
  // As the first child the group box is lowest in stacking order, and mouse transparency keeps it
  // from taking clicks meant for the controls it surrounds.
  EXPECT_EQ(dlg.children().indexOf(box), 0);
  EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Style flags.
  EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(1051))->isReadOnly());
  EXPECT_TRUE(dlg.GetDlgItem(1095)->isHidden());
  EXPECT_EQ(static_cast<QSlider*>(dlg.GetDlgItem(1050))->tickPosition(), QSlider::TicksBothSides);
}

TEST_F(DialogControlsTest, TextsNumbersStatesAndEnabling) {
  dlg.SetDlgItemText(1000, " 42abc");
  EXPECT_EQ(dlg.GetDlgItemText(1000), " 42abc");
  bool translated = false;
  // Like atoi, leading spaces are skipped and digits are read up to the first non-digit, so "
  // 42abc" gives 42 with translated set, while "x1" gives 0 and clears it.
  EXPECT_EQ(dlg.GetDlgItemInt(1000, &translated), 42);
  EXPECT_TRUE(translated);
  dlg.SetDlgItemText(1000, "x1");
  EXPECT_EQ(dlg.GetDlgItemInt(1000, &translated), 0);
  EXPECT_FALSE(translated);
  dlg.SetDlgItemInt(1000, -17);
  EXPECT_EQ(dlg.GetDlgItemText(1000), "-17");

  dlg.SetDlgItemText(1090, "赤を重視");
  EXPECT_EQ(dlg.GetDlgItemText(1090), "赤を重視");
  EXPECT_EQ(dlg.GetDlgItemText(zv::IDCANCEL), "ｷｬﾝｾﾙ");

  EXPECT_EQ(dlg.IsDlgButtonChecked(1010), 0);
  dlg.CheckDlgButton(1010, 1);
  EXPECT_EQ(dlg.IsDlgButtonChecked(1010), 1);

  dlg.EnableDlgItem(1000, false);
  EXPECT_FALSE(dlg.IsDlgItemEnabled(1000));
  dlg.ShowDlgItem(1095, true);
  EXPECT_FALSE(dlg.GetDlgItem(1095)->isHidden());
  // The control shown above takes a range and a position, and reading the position gives back the
  // 4 that was set.
  dlg.SetProgressRange(1095, 0, 10);
  dlg.SetProgressPos(1095, 4);
  EXPECT_EQ(dlg.GetProgressPos(1095), 4);

  // Calls on ids that do not exist do nothing.
  dlg.SetDlgItemText(4242, "x");
  dlg.CheckDlgButton(4242, 1);
  EXPECT_EQ(dlg.GetDlgItemText(4242), "");
}

TEST(DialogText, AtoiReadsLikeTheCLibraryWithoutOverflow) {
  struct Case {
    const char* text;
    int value;
  };
  // Digit runs beyond int clamp to INT_MAX or INT_MIN rather than overflowing, and a sign followed
  // by a space reads as 0; the minimum is written -2147483647 - 1 because 2147483648 alone does
  // not fit in int.
  for (const Case& c : {Case{"", 0}, Case{"abc", 0}, Case{"  12abc", 12}, Case{"-7", -7}, Case{"+8", 8},
                        Case{"- 3", 0}, Case{"2147483647", 2147483647}, Case{"99999999999", 2147483647},
                        Case{"-2147483648", -2147483647 - 1}, Case{"-99999999999", -2147483647 - 1}})
    EXPECT_EQ(zv::AtoiText(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(DialogControlsTest, RadioGroupsRunFromGroupStartToNextGroupStart) {
  auto radio = [&](int id) { return static_cast<QRadioButton*>(dlg.GetDlgItem(id)); };
  // An index of -1 means that no button of the group is checked.
  EXPECT_EQ(dlg.GetRadioIndex(1020), -1);  // none checked
  dlg.SetRadioIndex(1040, 1);
  EXPECT_EQ(dlg.GetRadioIndex(1040), 1);

  // A user's click checks the button and unchecks the others of its group
  // alone; the slider among the buttons does not count in the index.
  radio(1021)->click();
  radio(1022)->click();
  // The index counts from the group start, so 1022 is index 2 after 1020 and 1021.
  EXPECT_EQ(dlg.GetRadioIndex(1020), 2);
  EXPECT_FALSE(radio(1021)->isChecked());
  // The group starting at 1040 keeps its own choice while the first group changes.
  EXPECT_EQ(dlg.GetRadioIndex(1040), 1);
  radio(1022)->click();  // clicking a checked radio button keeps it checked
  EXPECT_TRUE(radio(1022)->isChecked());

  // Setting one button's state leaves the others as they are.
  dlg.CheckDlgButton(1020, 1);
  EXPECT_TRUE(radio(1022)->isChecked());
  // CheckRadioButton checks 1021 and unchecks the rest of 1020..1022, which clears the double
  // check left by CheckDlgButton.
  dlg.CheckRadioButton(1020, 1022, 1021);
  EXPECT_EQ(dlg.GetRadioIndex(1020), 1);
  EXPECT_FALSE(radio(1020)->isChecked());
  // Setting index -1 unchecks every button of the group.
  dlg.SetRadioIndex(1020, -1);
  EXPECT_EQ(dlg.GetRadioIndex(1020), -1);

  int clicks = 0;
  // The handler counts user clicks alone, so it must end at 1 after one click and one program
  // check.
  dlg.OnClicked(1041, [&] { ++clicks; });
  radio(1041)->click();
  dlg.CheckDlgButton(1041, 1);  // the program's changes do not notify
  EXPECT_EQ(clicks, 1);
}

TEST_F(DialogControlsTest, SliderEditFollowsEveryMoveAndUserMovesNotify) {
  auto* slider = static_cast<QSlider*>(dlg.GetDlgItem(1050));
  std::vector<std::pair<int, bool>> moves;
  dlg.OnSlider(1050, [&](int pos, bool released) { moves.emplace_back(pos, released); });
  dlg.SetSliderPos(1050, 30);
  // Pairing after SetSliderPos still copies the current position into the edit, so the edit does
  // not start out stale.
  dlg.PairSliderEdit(1050, 1051);
  EXPECT_EQ(dlg.GetDlgItemText(1051), "30");  // shows the position at once

  dlg.SetSliderPos(1050, 64);
  EXPECT_EQ(dlg.GetDlgItemText(1051), "64");
  EXPECT_TRUE(moves.empty());  // the program's moves do not notify

  slider->triggerAction(QAbstractSlider::SliderToMinimum);  // a key press
  EXPECT_EQ(dlg.GetDlgItemText(1051), "0");
  slider->setSliderDown(true);  // a drag, then the button released
  slider->setSliderPosition(12);
  slider->setSliderDown(false);
  EXPECT_EQ(dlg.GetDlgItemText(1051), "12");
  // The key press reports (0, true); the drag reports (12, false) while the button is down and
  // then (12, true) on release.
  EXPECT_EQ(moves, (std::vector<std::pair<int, bool>>{{0, true}, {12, false}, {12, true}}));

  // A range change that moves the position is shown too; the format is the dialog's.
  dlg.SetSliderRange(1050, 20, 99);
  // Narrowing the range to 20..99 pulls position 12 up to 20, and the paired edit follows that
  // move.
  EXPECT_EQ(dlg.GetSliderPos(1050), 20);
  EXPECT_EQ(dlg.GetDlgItemText(1051), "20");
  // A second PairSliderEdit call replaces the format, here pos/11+1: position 22 shows 3 and
  // position 99 shows 10.
  dlg.PairSliderEdit(1050, 1051, [](int pos) { return QString::number(pos / 11 + 1); });
  dlg.SetSliderPos(1050, 22);
  EXPECT_EQ(dlg.GetDlgItemText(1051), "3");
  dlg.SetSliderPos(1050, 99);
  EXPECT_EQ(dlg.GetDlgItemText(1051), "10");
}

TEST_F(DialogControlsTest, EditChangeNotifiesForProgramAndUserAlike) {
  std::vector<QString> seen;
  // Handlers on one id run in the order they were added, and each one sees the text already
  // changed.
  dlg.OnChange(1000, [&] { seen.push_back("first:" + dlg.GetDlgItemText(1000)); });
  dlg.OnChange(1000, [&] { seen.push_back("second"); });
  dlg.SetDlgItemText(1000, "5");
  dlg.SetDlgItemInt(1000, 5);  // the same text notifies again
  static_cast<QLineEdit*>(dlg.GetDlgItem(1000))->insert("0");
  // There are three changes with two handlers each: "5", then "5" again, then inserting "0", which
  // makes "50".
  EXPECT_EQ(seen, (std::vector<QString>{"first:5", "second", "first:5", "second", "first:50", "second"}));
}

TEST_F(DialogControlsTest, SpinStepsItsBuddyWithinItsRange) {
  // The spin's arrows are found as child tool buttons named "up" and "down".
  auto arrow = [&](const char* name) { return dlg.GetDlgItem(1061)->findChild<QToolButton*>(name); };
  ASSERT_NE(arrow("up"), nullptr);
  // Placed inside the buddy's right edge.
  EXPECT_EQ(dlg.GetDlgItem(1061)->geometry().right(), dlg.MapDialogRect(7, 88, 40, 14).right());
  // The spin starts one pixel after its buddy edit ends, so the two leave no gap and do not
  // overlap.
  EXPECT_EQ(dlg.GetDlgItem(1060)->geometry().right() + 1, dlg.GetDlgItem(1061)->geometry().left());

  int changes = 0;
  dlg.OnChange(1060, [&] { ++changes; });
  // With range 1..3 and a typed 2, two up clicks stop at 3. An empty edit steps down to the
  // minimum 1, and SetSpinPos(50) clamps to 3.
  dlg.SetSpinRange(1061, 1, 3);
  dlg.SetDlgItemText(1060, "2");  // the user's typing counts
  arrow("up")->click();
  arrow("up")->click();
  EXPECT_EQ(dlg.GetDlgItemText(1060), "3");
  EXPECT_EQ(dlg.GetSpinPos(1061), 3);
  dlg.SetDlgItemText(1060, "");
  arrow("down")->click();
  EXPECT_EQ(dlg.GetDlgItemText(1060), "1");
  dlg.SetSpinPos(1061, 50);
  EXPECT_EQ(dlg.GetDlgItemText(1060), "3");
  // Six text writes each notify: the typed 2, both up clicks (the second one rewrites 3 at the
  // top), the clearing, the down click and the clamped SetSpinPos.
  EXPECT_EQ(changes, 6);
}

TEST_F(DialogControlsTest, ListAndComboSelectionsNotifyOnlyForTheUser) {
  int listChanges = 0, doubleClicks = 0;
  dlg.OnSelChange(1070, [&] { ++listChanges; });
  dlg.OnDoubleClick(1070, [&] { ++doubleClicks; });
  // AddString returns the new row's index, and the list starts with no selection, which reads as
  // -1.
  EXPECT_EQ(dlg.AddString(1070, "a.jpg"), 0);
  EXPECT_EQ(dlg.AddString(1070, "b.jpg"), 1);
  EXPECT_EQ(dlg.GetCount(1070), 2);
  EXPECT_EQ(dlg.GetCurSel(1070), -1);
  dlg.SetCurSel(1070, 1);
  EXPECT_EQ(dlg.GetCurSel(1070), 1);
  EXPECT_EQ(dlg.GetItemText(1070, 1), "b.jpg");
  // SetCurSel is a program change, so the list handler has not run yet.
  EXPECT_EQ(listChanges, 0);
  auto* list = static_cast<QListWidget*>(dlg.GetDlgItem(1070));
  list->setCurrentRow(0);  // as the user's click does
  emit list->itemDoubleClicked(list->item(0));
  // Moving the current row notifies once, and the double click runs its own handler.
  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(doubleClicks, 1);
  dlg.ResetContent(1070);
  EXPECT_EQ(dlg.GetCount(1070), 0);
  // Emptying the list with ResetContent does not notify.
  EXPECT_EQ(listChanges, 1);

  int comboChanges = 0;
  dlg.OnSelChange(1071, [&] { ++comboChanges; });
  dlg.AddString(1071, "3x3");
  dlg.AddString(1071, "5x5");
  dlg.SetCurSel(1071, 1);
  // A combo's text is the text of its selected item.
  EXPECT_EQ(dlg.GetDlgItemText(1071), "5x5");
  EXPECT_EQ(comboChanges, 0);
  emit static_cast<QComboBox*>(dlg.GetDlgItem(1071))->activated(0);
  // activated stands for the user's pick and notifies, where the earlier SetCurSel did not.
  EXPECT_EQ(comboChanges, 1);
}

TEST_F(DialogControlsTest, PanePaintsThroughTheDialogsHandler) {
  zv::DialogPane* pane = dlg.GetPane(1080);
  // Painting goes through the pane's onPaint handler; grab renders the pane, so its centre pixel
  // shows the handler's red fill.
  pane->onPaint = [pane](QPainter& painter) { painter.fillRect(pane->rect(), Qt::red); };
  const QImage image = pane->grab().toImage();
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
}

}  // namespace
