// The pile dialog's previews: every line of the region (rows or columns) cut
// into runs of random length below maxRun, each run painted with a
// brightness ramp of step per position; band lines share the runs of their
// first line. Pile routines paint a run in one base colour, the
// brightness-pile routines keep each pixel's own colour under the ramp.
#pragma once

#include "dialogs/core/preview_image.h"

namespace zv {

enum class PileScan { RowsForward, RowsBackward, ColumnsDown, ColumnsUp };

// maxRun below 2 is taken as 2 (shorter runs never advance), band below 1 as 1.
PreviewImage PreviewPile(const PreviewImage& region, PileScan scan, bool ownColour, int maxRun, double step, int band,
                         bool brighten);

// The preview of the dialog's mode (0..11) with its sliders 1066, 1067 and
// 1068 and the state of 光沢あり.
PreviewImage PreviewPileMode(int mode, const PreviewImage& region, int length, int second, int third, bool gloss);

}  // namespace zv
