/*
 * Holds the two tool bars as static tables and hands them out by resource id.
 */
#include "res/toolbars.h"

#include "res/command_ids.h"

namespace res {
namespace {

// Buttons are 16 × 15; the three zeros split the main bar into four groups.
const ToolBar kMainToolBar = {
    IDR_MAIN_TOOLBAR, 16, 15,
    {ID_OPEN_BACKGROUND, ID_ADD_TILE_FOLDER, ID_CLEAR_TILE_LIST, ID_SAVE_MOSAIC, 0,
     ID_MOSAIC_BACK, ID_MOSAIC_FORWARD, 0,
     ID_MOSAIC_SETTINGS, ID_CREATE_HIGH_QUALITY, 0,
     ID_HOW_TO_USE, ID_ONLINE_VIDEO},
};

const ToolBar kCaptureToolBar = {
    IDR_CAPTURE_TOOLBAR, 16, 15,
    {ID_CAPTURE_RANGE, ID_CAPTURE_START, ID_CAPTURE_STOP, ID_CAPTURE_PAUSE, ID_CAPTURE_SETTINGS},
};

}  // namespace

// The pointer is to static storage that lasts for the whole run; an unknown id gives nullptr
// rather than an empty bar.
const ToolBar* LoadToolBar(int id) {
  switch (id) {
    case IDR_MAIN_TOOLBAR: return &kMainToolBar;
    case IDR_CAPTURE_TOOLBAR: return &kCaptureToolBar;
    default: return nullptr;
  }
}

}  // namespace res
