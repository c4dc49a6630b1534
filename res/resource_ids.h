// Numeric ids shared by resources and code (dialog templates, controls,
// menus, commands, strings). Each family of ids lives in its own header
// beside this one; this header holds the few that every layer uses.
#pragma once

namespace res {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

}  // namespace res
