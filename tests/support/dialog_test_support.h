// The effect dialogs' tests: a document whose picture the dialogs preview,
// and their modal runs answered by the script.
#pragma once

#include <gtest/gtest.h>

#include <QSlider>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "platform/ui_seam.h"

namespace zvtest {

class DialogTest : public ::testing::Test {
 protected:
  // Runs dlg modally: body runs while it is open, then answer closes it.
  template <class Dlg>
  int Open(Dlg& dlg, std::function<void()> body, int answer = zv::IDOK) {
    ui.dialogHandlers.push_back([body, answer](QDialog&) {
      body();
      return answer;
    });
    return dlg.DoModal();
  }
  template <class Dlg>
  static QSlider* Slider(Dlg& dlg, int id) { return static_cast<QSlider*>(dlg.GetDlgItem(id)); }

  zv::UiScript ui;
  std::unique_ptr<CPixmondeDoc> doc;
};

}  // namespace zvtest
