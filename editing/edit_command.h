// An editing command as one row of a table: its id, its label (shown in the
// status text while it runs and kept as its history row), how it asks for
// its values, the routine it runs on the current picture, the progress range
// and the variant of the frame it uses. CPixmondeDoc::RunEditCommand runs a
// row; the families' tables (editing/*_commands.cpp) declare them:
//
//   Plain(32874, "水平方向に反転", [](CZvImage& m) { m.FlipHorizontal(); }),
//   WithDialog<CReducedImageDlg>(33056, "縮小画像（織り込む）",
//       [](CReducedImageDlg& d, const CZvImage&) { d.m_mode = 1; },
//       [](CZvImage& m, const CReducedImageDlg& d) { m.ReducedImageWoven(d.m_divisor); }),
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui_seam.h"

class CZvImage;

namespace zv {

// The work of one run: the routine(s) on the picture, with the values the
// user chose bound in.
using EditRoutine = std::function<void(CZvImage&)>;

// The frame's variants.
enum EditFlags : unsigned {
  kEditPlain = 0,
  kEditRefit = 1u << 0,          // the routine changes the picture's size: refit the view
  kEditActualSize = 1u << 1,     // switch the view to 1:1 at the end
  kEditDialogInBracket = 1u << 2, // the dialog is asked under the wait cursor and disabled window
  kEditOnBuffers = 1u << 3        // the routine works on the buffers as they stand: the result is
                                  // not copied to the source, and the source is neither freed nor
                                  // touched when the state cannot be kept
};

// What a command will do once the user confirmed its values.
struct EditRun {
  EditRoutine routine;
  int range = -1;  // the upper end of the progress range; -1: twice the height
};

struct EditCommand {
  int id = 0;
  const char* label = nullptr;
  // Asks for the values (when the command has a dialog) and returns the run,
  // or nothing when the user cancelled. The picture is the current one,
  // before anything changed.
  std::function<std::optional<EditRun>(const CZvImage&)> ask;
  unsigned flags = kEditPlain;
};

// A command without a dialog; range(picture) gives the progress range
// (null: twice the height).
inline EditCommand Plain(int id, const char* label, std::function<void(CZvImage&)> routine,
                         unsigned flags = kEditPlain, std::function<int(const CZvImage&)> range = {}) {
  EditCommand c;
  c.id = id;
  c.label = label;
  c.ask = [routine, range](const CZvImage& picture) -> std::optional<EditRun> {
    return EditRun{routine, range ? range(picture) : -1};
  };
  c.flags = flags;
  return c;
}

// A command with a modal dialog of class Dlg (DoModal() == zv::IDOK to go
// on): setup(dialog, picture) sets its mode and presets before it shows;
// run(picture, dialog) is the routine, called with the dialog as the user
// left it; range(picture, dialog) gives the progress range (null: twice the
// height).
template <class Dlg>
EditCommand WithDialog(int id, const char* label, std::function<void(Dlg&, const CZvImage&)> setup,
                       std::function<void(CZvImage&, const Dlg&)> run, unsigned flags = kEditPlain,
                       std::function<int(const CZvImage&, const Dlg&)> range = {}) {
  EditCommand c;
  c.id = id;
  c.label = label;
  c.ask = [setup, run, range](const CZvImage& picture) -> std::optional<EditRun> {
    auto dialog = std::make_shared<Dlg>();
    if (setup) setup(*dialog, picture);
    if (dialog->DoModal() != zv::IDOK) return std::nullopt;
    const int upper = range ? range(picture, *dialog) : -1;
    return EditRun{[dialog, run](CZvImage& m) { run(m, *dialog); }, upper};
  };
  c.flags = flags;
  return c;
}

// Every editing command of every family, in menu order within a family.
const std::vector<EditCommand>& EditCommands();

}  // namespace zv
