// Dialog templates as data: a dialog's id, caption, size and controls, with
// positions and sizes in dialog units (see platform/dialog_controls.h for how
// they become pixels). The tables live in res/dialogs_<family>.cpp and are
// listed by res/dialog_templates.cpp.
#pragma once

#include <cstdint>
#include <span>

namespace res {

// Control id of labels and group boxes that code never reaches.
constexpr int IDC_STATIC = -1;

enum class Ctl : std::uint8_t {
  Static,     // text label
  GroupBox,   // frame with a title; controls inside it are its siblings
  Button,     // push button (id 1 = OK, id 2 = Cancel in a dialog)
  DefButton,  // default push button (Enter presses it)
  Check,      // check box
  Radio,      // radio button; groups run from a kGroup control to the next one
  Edit,       // one-line edit
  Slider,     // track bar, range 0..100 until set
  Spin,       // up-down arrows working on the control before it (its buddy)
  Progress,   // progress bar
  ListBox,    // single-selection list
  ComboBox,   // drop-down list
  Pane,       // plain area that the dialog class paints itself
};

// Style flags of a control.
enum CtlStyle : std::uint32_t {
  kGroup = 1u << 0,        // starts a group (radio groups, tab groups)
  kHidden = 1u << 1,       // created hidden
  kDisabled = 1u << 2,     // created disabled
  kReadOnly = 1u << 3,     // edit: read-only
  kNumber = 1u << 4,       // edit: digits only
  kRight = 1u << 5,        // edit, static: right-aligned text
  kCenter = 1u << 6,       // edit, static: centred text
  kTicksBoth = 1u << 7,    // slider: tick marks on both sides
  kTicksBottom = 1u << 8,  // slider: tick marks below (right when vertical)
  kTicksTop = 1u << 9,     // slider: tick marks above (left when vertical)
  kVertical = 1u << 10,    // slider, progress bar: vertical
  kBorder = 1u << 11,      // static, pane: sunken frame
  kBuddyRight = 1u << 12,  // spin: sits at the buddy's right edge, inside its rectangle
  kPassword = 1u << 13,    // edit: hides the typed text
  kSorted = 1u << 14,      // list box, combo box: keeps its strings sorted
};

struct ControlTemplate {
  Ctl kind;
  int id;            // IDC_STATIC when the code never reaches it
  const char* text;  // UTF-8; nullptr or "" for none
  int x, y, cx, cy;  // dialog units
  std::uint32_t style = 0;
};

struct DialogTemplate {
  int id;
  const char* caption;  // UTF-8
  int cx, cy;           // client size in dialog units
  int pointSize;        // UI font size in points
  std::span<const ControlTemplate> controls;
};

// The template with that id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

// Every template of the program (all families), for listing and checks.
std::span<const DialogTemplate* const> AllDialogTemplates();

}  // namespace res
