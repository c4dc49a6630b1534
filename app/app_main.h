#pragma once

namespace zv {
// Starts the program: application object, main window, event loop.
int RunApplication(int argc, char** argv);
}  // namespace zv
