/*
 * Gathers the rows of every family into one table, built on the first call, kept for the program's
 * life and listed family by family in the order below.
 */
#include "editing/edit_families.h"

namespace zv {

const std::vector<EditCommand>& EditCommands() {
  static const std::vector<EditCommand> commands = [] {
    std::vector<EditCommand> all;
    // Each family call returns a fresh vector, so its rows can be moved out rather than copied.
    for (auto family : {GeometryCommands, ColourCommands, FillCommands, ColourFilterCommands, GradientCommands,
                        PrintCommands, EdgeKernelCommands, EdgeCommands, SprayPileCommands, NoiseRollCommands,
                        BlurCommands, CellMosaicCommands, PatternCommands,
                        GlassTextureCommands, SketchCommands})
      for (EditCommand& c : family()) all.push_back(std::move(c));
    return all;
  }();
  return commands;
}

}  // namespace zv
