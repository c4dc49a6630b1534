// Command ids of the menus, tool bars and accelerators of the main window,
// and of the frame's, views' and application's own commands. Commands that
// have no item in the loaded user interface are still dispatched by id.
#pragma once

namespace res {

// Application and class-library commands.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// Photo-mosaic commands of the document.
constexpr int ID_OPEN_BACKGROUND = 32899;
constexpr int ID_ADD_TILE_FILE = 33098;
constexpr int ID_ADD_TILE_FOLDER = 33099;
constexpr int ID_CLEAR_TILE_LIST = 33100;
constexpr int ID_SAVE_MOSAIC = 33103;
constexpr int ID_MOSAIC_BACK = 33101;
constexpr int ID_MOSAIC_FORWARD = 33102;
constexpr int ID_MOSAIC_SETTINGS = 33094;
constexpr int ID_CREATE_HIGH_QUALITY = 33097;
constexpr int ID_CREATE_FAST = 33128;
constexpr int ID_VIEW_HIGH_QUALITY = 33124;
constexpr int ID_VIEW_FAST = 33129;

// Time-lapse capture commands of the document: the editing menu's コマ撮り
// and the capture tool bar.
constexpr int ID_CAPTURE_RANGE = 33079;
constexpr int ID_CAPTURE_START = 33084;
constexpr int ID_CAPTURE_STOP = 33085;
constexpr int ID_CAPTURE_PAUSE = 33091;
constexpr int ID_CAPTURE_SETTINGS = 33086;
constexpr int ID_CAPTURE_FRAME = 33078;
constexpr int ID_CAPTURE_FOLDER = 33080;
constexpr int ID_CAPTURE_TEST_LOOP = 33081;
constexpr int ID_CAPTURE_TEST_STOP = 33082;
constexpr int ID_CAPTURE_TEST_PAUSE = 33083;

// The tile mask of the finished mosaic: its dialog and its switch.
constexpr int ID_TILE_MASK = 33120;
constexpr int ID_TOGGLE_TILE_MASK = 33121;

// Help and web commands of the frame.
constexpr int ID_HOW_TO_USE = 33072;
constexpr int ID_MANUAL = 32904;
constexpr int ID_ONLINE_VIDEO = 33122;
constexpr int ID_FAQ = 33130;
constexpr int ID_CONTACT = 33131;
constexpr int ID_VIDEO_PAGE = 33118;
constexpr int ID_MAKER_SITE = 33070;
constexpr int ID_MAKER_HOME_PAGE = 32949;

// Frame display commands.
constexpr int ID_FULL_SCREEN = 32976;
constexpr int ID_TOGGLE_TOOLBAR = 32977;
constexpr int ID_TOGGLE_STATUSBAR = 32978;
constexpr int ID_TOGGLE_LISTBAR = 32979;

// The image editor's undo and redo, and its picture files.
constexpr int ID_UNDO = 32884;
constexpr int ID_REDO = 32885;
constexpr int ID_OPEN_PICTURE = 32771;
constexpr int ID_SAVE_PICTURE_AS = 32900;

// The picture view's buffers (compose mode): source, overlay, mask, result.
constexpr int ID_SHOW_SOURCE = 32790;
constexpr int ID_SHOW_OVERLAY = 32788;
constexpr int ID_SHOW_MASK = 32789;
constexpr int ID_SHOW_RESULT = 32787;

// The picture view's and the mosaic view's context menus.
constexpr int ID_VIEW_FIT = 32880;
constexpr int ID_VIEW_ACTUAL_SIZE = 32881;
constexpr int ID_RQV_FIT = 33095;
constexpr int ID_RQV_ACTUAL_SIZE = 33096;

// Controls of the frame's bars.
constexpr int IDC_TILE_LIST = 1199;
constexpr int IDC_CELL_TEXT = 1063;
constexpr int IDC_PROGRESS = 1186;
constexpr int IDC_STATUS_TEXT = 1048;

}  // namespace res
