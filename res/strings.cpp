/*
 * Maps string ids to UTF-8 texts and returns them as QString. A tool-bar command's text holds a
 * prompt and a tool tip, and ToolTipText cuts the tip out after the first newline.
 */
#include "res/strings.h"

#include <unordered_map>

#include "res/command_ids.h"

namespace res {
namespace {

const std::unordered_map<int, const char*>& Table() {
  // Function-local, so the table is built on the first lookup.
  static const std::unordered_map<int, const char*> table = {
      {IDS_DOC_TEMPLATE,
       "Pixmonde\n\nPixmon\nPixmon ﾌｧｲﾙ (*.pmd)\n.pmd\nPixmonde.Document\nPixmon Document"},
      {IDS_APP_TITLE, "ZelvoraApp"},
      {IDS_SNAPSHOT_PREFIX, "ktz_temp_"},
      {IDS_REGISTRY_KEY, "Quelvarn"},
      {IDS_OPEN_FAILED, "ファイルを開くことができませんでした。"},
      {IDS_SAVE_FAILED,
       "ファイルを保存できませんでした。\nコマ画像の保存が途中までしかできない場合は保存先の空き容量を確認してください。"},
      // Local pages begin with a separator: the start folder is put directly before them.
      {IDS_MANUAL_PAGE, "/manual/index.html"},
      {IDS_HOW_TO_USE_PAGE, "/Dededozod/Dededozod.htm"},
      {IDS_VIDEO_URL, "https://example.invalid/zelvora/video.html"},
      {IDS_FAQ_URL, "https://example.invalid/zelvora/faq.html"},
      {IDS_CONTACT_URL, "https://example.invalid/zelvora/contact.html"},
      // Commands of the tool bar: prompt, then tool tip.
      {ID_OPEN_BACKGROUND, "背景画像を開きます\n背景画像を開く"},
      {ID_ADD_TILE_FOLDER, "フォルダのコマ画像をリストに追加します\nコマ画像リストにフォルダを追加"},
      {ID_CLEAR_TILE_LIST, "コマ画像リストを空にします\nコマ画像リストのクリア"},
      {ID_MOSAIC_BACK, "前の画像に戻ります\n戻る"},
      {ID_MOSAIC_FORWARD, "次の画像に進みます\n進む"},
      {ID_MOSAIC_SETTINGS, "フォトモザイクを設定します\nフォトモザイク設定"},
      {ID_CREATE_HIGH_QUALITY, "高画質モードでフォトモザイクを作成します\nフォトモザイク作成（高画質モード）"},
      {ID_HOW_TO_USE, "使い方を表示します\n使い方"},
      {ID_ONLINE_VIDEO, "解説動画を開きます\nYouTube動画で解説"},
      {ID_CAPTURE_RANGE, "コマ撮りする画面の範囲を決めます\nコマ撮り範囲"},
      {ID_CAPTURE_START, "コマ撮りを始めます\nコマ撮り開始"},
      {ID_CAPTURE_STOP, "コマ撮りを終えます\nコマ撮り停止"},
      {ID_CAPTURE_PAUSE, "コマ撮りを一時停止します。もう一度押すと再開します\nコマ撮り一時停止"},
      {ID_CAPTURE_SETTINGS, "コマ撮りの間隔、停止の条件、保存先を設定します\nコマ撮り設定"},
  };
  return table;
}

}  // namespace

QString LoadString(int id) {
  auto it = Table().find(id);
  // An unknown id gives an empty QString.
  return it == Table().end() ? QString() : QString::fromUtf8(it->second);
}

QString ToolTipText(int id) {
  const QString text = LoadString(id);
  const qsizetype newline = text.indexOf(QLatin1Char('\n'));
  // A text without a newline, or an unknown id, gives an empty string. "前の画像に戻ります\n戻る" gives "戻る";
  // for texts with several newlines, everything after the first one is returned.
  return newline < 0 ? QString() : text.mid(newline + 1);
}

}  // namespace res
