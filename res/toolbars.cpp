#include "res/toolbars.h"

#include "res/command_ids.h"

namespace res {
namespace {

const ToolBar kMainToolBar = {
    IDR_MAIN_TOOLBAR, 16, 15,
    {ID_OPEN_BACKGROUND, ID_ADD_TILE_FOLDER, ID_CLEAR_TILE_LIST, ID_SAVE_MOSAIC, 0,
     ID_MOSAIC_BACK, ID_MOSAIC_FORWARD, 0,
     ID_MOSAIC_SETTINGS, ID_CREATE_HIGH_QUALITY, 0,
     ID_HOW_TO_USE, ID_ONLINE_VIDEO},
};

}  // namespace

const ToolBar* LoadToolBar(int id) {
  switch (id) {
    case IDR_MAIN_TOOLBAR: return &kMainToolBar;
    default: return nullptr;
  }
}

}  // namespace res
