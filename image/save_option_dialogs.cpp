#include "image/save_option_dialogs.h"

// Placeholder until the option dialogs exist: every question is cancelled.
namespace zv {
bool AskJpegOptions(int&, int&) { return false; }
bool AskPngOptions(int&) { return false; }
bool AskTiffOptions(int&) { return false; }
}  // namespace zv
