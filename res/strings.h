// The string table. Command strings hold a status prompt and, after "\n",
// the tool tip.
#pragma once

#include <QString>

namespace res {

constexpr int IDS_DOC_TEMPLATE = 128;
constexpr int IDS_APP_TITLE = 57344;       // "ZelvoraApp": profile subkey, work folder name
constexpr int IDS_SNAPSHOT_PREFIX = 61451;  // "ktz_temp_"
constexpr int IDS_OPEN_FAILED = 61458;     // a picture file could not be read
constexpr int IDS_REGISTRY_KEY = 61460;    // "Quelvarn"
constexpr int IDS_SAVE_FAILED = 61461;     // a picture file could not be written
constexpr int IDS_MANUAL_PAGE = 61463;     // local manual under the start folder
constexpr int IDS_VIDEO_URL = 61464;
constexpr int IDS_HOW_TO_USE_PAGE = 61466;  // local how-to page under the start folder
constexpr int IDS_FAQ_URL = 61467;
constexpr int IDS_CONTACT_URL = 61468;

// The string, or an empty string when the table has none.
QString LoadString(int id);

// The tool tip of a command: the part after the first "\n" of its string.
QString ToolTipText(int id);

}  // namespace res
