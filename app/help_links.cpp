/*
 * Holds the eight help commands' table and opens an entry. FindHelpLink scans the table linearly.
 * HelpTarget takes the entry's text either from a string resource or from its fixed address,
 * putting the help folder before it for local pages. OpenHelpTarget checks the target and then
 * hands the URL to the test opener when one is set, else to the desktop launcher. SetUrlOpener
 * swaps that opener and returns the old one.
 */
#include "app/help_links.h"

#include <QFileInfo>

#include <array>

#include "platform/desktop_launcher.h"
#include "res/command_ids.h"
#include "res/strings.h"

namespace zv {
namespace {

constexpr const char* kOpenFailed = "開くことができませんでした。";

// An entry with a string id reads its page from the resources; a 0 id uses the fixed address
// instead.
const std::array<HelpLink, 8> kLinks = {{
    {res::ID_HOW_TO_USE, true, res::IDS_HOW_TO_USE_PAGE, nullptr, true, "説明用ファイルを開けませんでした。"},
    {res::ID_MANUAL, true, res::IDS_MANUAL_PAGE, nullptr, false, "マニュアルを起動できません。"},
    {res::ID_ONLINE_VIDEO, false, res::IDS_VIDEO_URL, nullptr, true, kOpenFailed},
    {res::ID_FAQ, false, res::IDS_FAQ_URL, nullptr, true, kOpenFailed},
    {res::ID_CONTACT, false, res::IDS_CONTACT_URL, nullptr, true, kOpenFailed},
    {res::ID_VIDEO_PAGE, false, 0, "https://example.invalid/zelvora/movies.html", true,
     "動画を表示できません。動画の表示にはインターネット接続が必要です。"},
    {res::ID_MAKER_SITE, false, 0, "https://example.invalid/zelvora/", false, "開けません。"},
    {res::ID_MAKER_HOME_PAGE, false, 0, "https://example.invalid/", false, nullptr},
}};

UrlOpener g_opener;

}  // namespace

const HelpLink* FindHelpLink(int id) {
  for (const HelpLink& link : kLinks)
    if (link.id == id) return &link;
  return nullptr;
}

QString HelpTarget(const HelpLink& link, const QString& helpDir) {
  // The folder and page are joined with no separator added, e.g. "/opt/app/" + "help.html".
  const QString text = link.stringId ? res::LoadString(link.stringId) : QString::fromUtf8(link.address);
  return link.localPage ? helpDir + text : text;
}

HelpOpened OpenHelpTarget(const HelpLink& link, const QString& target, QObject& context,
                          std::function<void()> notShown) {
  QUrl url;
  if (link.localPage) {
    // The desktop may accept a missing file and fail later out of sight.
    if (!QFileInfo(target).isFile()) return HelpOpened::Missing;
    url = QUrl::fromLocalFile(target);
  } else {
    // Strict mode rejects malformed text instead of repairing it, so a bad address counts as
    // Missing.
    url = QUrl(target, QUrl::StrictMode);
    if (!url.isValid()) return HelpOpened::Missing;
  }
  // While a test opener is set, the desktop launcher is skipped and notShown is never called.
  const bool shown = g_opener ? g_opener(url) : LaunchUrl(url, context, std::move(notShown));
  return shown ? HelpOpened::Shown : HelpOpened::NoBrowser;
}

QString NoBrowserMessage(const QString& page) {
  return QStringLiteral("ページを表示するブラウザを起動できませんでした。\nページはここにあります:\n") + page;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(g_opener);
  g_opener = std::move(opener);
  return previous;
}

}  // namespace zv
