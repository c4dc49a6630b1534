// The rows of each family of editing commands (one file each).
#pragma once

#include <vector>

#include "editing/edit_command.h"

namespace zv {

// Each returns a new vector of its rows by value; EditCommands calls all fifteen once, in this
// same order, and moves their rows into one table.
std::vector<EditCommand> GeometryCommands();
std::vector<EditCommand> ColourCommands();
std::vector<EditCommand> FillCommands();
std::vector<EditCommand> ColourFilterCommands();
std::vector<EditCommand> GradientCommands();
std::vector<EditCommand> PrintCommands();
// EdgeKernelCommands holds the convolution rows that have no menu item; EdgeCommands holds the エッジ
// and ほんのり光る rows.
std::vector<EditCommand> EdgeKernelCommands();
std::vector<EditCommand> EdgeCommands();
std::vector<EditCommand> SprayPileCommands();
std::vector<EditCommand> NoiseRollCommands();
std::vector<EditCommand> BlurCommands();
std::vector<EditCommand> CellMosaicCommands();
std::vector<EditCommand> PatternCommands();
std::vector<EditCommand> GlassTextureCommands();
std::vector<EditCommand> SketchCommands();

}  // namespace zv
