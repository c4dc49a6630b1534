// The families of dialog templates. Each family file defines one table; add a
// template to its family's table, or a new family here and in
// dialog_templates.cpp.
#pragma once

#include <span>

#include "res/dialog_template.h"

namespace res {

std::span<const DialogTemplate> ImageDialogTemplates();  // save options: 167, 168, 169
std::span<const DialogTemplate> MosaicDialogTemplates();  // mosaic settings 209, background rotation 218
std::span<const DialogTemplate> CaptureDialogTemplates();  // capture frame 165, range 200, settings 202
std::span<const DialogTemplate> MosaicViewDialogTemplates();  // tile mask 215, viewing settings 216
std::span<const DialogTemplate> SizeDialogTemplates();  // shake 146, resize 193, smooth shrink 196, reduced image 199
std::span<const DialogTemplate> EditingDialogTemplates();  // fill 132
std::span<const DialogTemplate> ComposeDialogTemplates();  // compose source 164, mask open 172
std::span<const DialogTemplate> ToneDialogTemplates();  // tone 143, colour balance 136, histogram 141
std::span<const DialogTemplate> CellTextureDialogTemplates();  // light, button, metal, spray, washi, pile, roll
std::span<const DialogTemplate> CellMosaicDialogTemplates();  // cell and texture dialogs 148-152, 154-156, 161, 177, 182, 185, 186

std::span<const DialogTemplate> ColourFilterDialogTemplates();  // noise 144, blinds 179, two colours 187, single hue 188, hue gradients 190
std::span<const DialogTemplate> BlurFilterDialogTemplates();  // blur 137, unsharp 138, custom 139, motion blur 140, max/min 147
std::span<const DialogTemplate> SketchDialogTemplates();  // contour 162, ink and sketch 178

}  // namespace res
