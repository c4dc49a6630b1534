// Accelerator tables as data: Qt key codes with modifiers, and the command.
#pragma once

#include <vector>

namespace res {

constexpr int IDR_MAIN_ACCEL = 128;

struct Accelerator {
  int key;        // Qt::Key
  int modifiers;  // Qt::KeyboardModifiers as int
  int id;         // command
};

// Table id, or nullptr when there is none.
const std::vector<Accelerator>* LoadAccelerators(int id);

}  // namespace res
