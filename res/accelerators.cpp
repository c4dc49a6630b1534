/*
 * Keeps the main window's accelerator table as fixed data and hands it out by table id, as a
 * pointer to that one shared vector.
 */
#include "res/accelerators.h"

#include <Qt>

#include "res/command_ids.h"

namespace res {
namespace {

constexpr int kCtrl = Qt::ControlModifier;
constexpr int kShift = Qt::ShiftModifier;
constexpr int kAlt = Qt::AltModifier;

// Undo, redo, cut, copy and paste each have two bindings. For example, Ctrl+Z and Alt+Backspace
// both give ID_UNDO, so one command can match several entries.
const std::vector<Accelerator> kMainAccelerators = {
    {Qt::Key_N, kCtrl, ID_FILE_NEW},
    {Qt::Key_O, kCtrl, ID_OPEN_PICTURE},
    {Qt::Key_S, kCtrl, ID_FILE_SAVE},
    {Qt::Key_P, kCtrl, ID_FILE_PRINT},
    {Qt::Key_Z, kCtrl, ID_UNDO},
    {Qt::Key_Backspace, kAlt, ID_UNDO},
    {Qt::Key_Y, kCtrl, ID_REDO},
    {Qt::Key_Z, kCtrl | kShift, ID_REDO},
    {Qt::Key_X, kCtrl, ID_EDIT_CUT},
    {Qt::Key_Delete, kShift, ID_EDIT_CUT},
    {Qt::Key_C, kCtrl, ID_EDIT_COPY},
    {Qt::Key_Insert, kCtrl, ID_EDIT_COPY},
    {Qt::Key_V, kCtrl, ID_EDIT_PASTE},
    {Qt::Key_Insert, kShift, ID_EDIT_PASTE},
    {Qt::Key_F6, 0, ID_NEXT_PANE},
    {Qt::Key_F6, kShift, ID_PREV_PANE},
};

}  // namespace

const std::vector<Accelerator>* LoadAccelerators(int id) {
  switch (id) {
    case IDR_MAIN_ACCEL: return &kMainAccelerators;
    default: return nullptr;
  }
}

}  // namespace res
