// Pieces the picture view and the mosaic view share: scroll ranges for a
// total size, the grey pane colour, and their small command popups.
#pragma once

#include <QColor>
#include <QSize>

#include "app/command_target.h"
#include "platform/win_types.h"

class QAbstractScrollArea;
class QPoint;

namespace zv {

// The colour of the pane around and behind the picture.
inline const QColor kPaneGrey{0x80, 0x80, 0x80};

// Scroll bars for a scrollable total size over the area's viewport: one page
// is the viewport, one line a tenth of it. A zero size removes both bars.
void SetScrollRanges(QAbstractScrollArea& area, QSize total);

// trunc(n × zoom), the product taken in float as the draw routines take it.
inline int ZoomedLength(int n, float zoom) { return int(float(n) * zoom); }

// Shows the first popup of menu resource menuId at globalPos, each item
// enabled and checked by the view's update handler, and runs the chosen
// command on the view (the view the user clicked is the one it is meant for).
void RunViewPopup(CommandTarget& view, const QPoint& globalPos, int menuId);

}  // namespace zv
