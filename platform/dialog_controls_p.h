// Private parts of DialogControls shared by its source files.
#pragma once

#include <functional>
#include <vector>

#include "platform/dialog_controls.h"

namespace zv {

struct DialogControls::Control {
  res::ControlTemplate tpl;
  int index = 0;  // place in the template (tab and group order)
  QWidget* widget = nullptr;

  std::vector<std::function<void()>> clicked;
  std::vector<std::function<void()>> changed;
  std::vector<std::function<void()>> selChanged;
  std::vector<std::function<void()>> doubleClicked;
  std::vector<std::function<void(int, bool)>> slid;

  // Slider: the paired edit and how it shows the position.
  Control* pairedEdit = nullptr;
  std::function<QString(int)> pairFormat;
  bool userStepPending = false;  // a key or page action waits for its value

  // Spin button.
  Control* buddy = nullptr;
  int spinMin = 0;
  int spinMax = 100;
  int spinPos = 0;

  bool programmatic = false;  // list/combo changes made by code, not the user
};

struct DialogControls::Binding {
  enum Kind { Int, IntRange, Double, Text, Check, Radio, Slider } kind;
  int id;
  void* value;
  double minimum = 0;
  double maximum = 0;
  int maxLength = 0;
  QString fieldName = {};  // heads the messages about this field when not empty
};

}  // namespace zv
