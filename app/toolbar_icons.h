// The tool bar's icons, drawn in code in one flat style.
#pragma once

#include <QIcon>

namespace zv {

// The icon of a tool-bar command; a null icon for an unknown id.
QIcon ToolBarIcon(int id);

}  // namespace zv
