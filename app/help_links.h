// The help pages and web pages the frame's help commands open with the
// desktop's browser. Local pages lie beside the program (in its own folder).
// All addresses are settings of this one table.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace zv {

struct HelpLink {
  int id;               // command
  bool localPage;       // under the program's folder, else a web page
  int stringId;         // string with the page or address, 0 when fixed here
  const char* address;  // the fixed address when stringId is 0
  bool busyTest;        // does nothing while a build or capture runs
  const char* failure;  // message when the page cannot be opened; nullptr none
};

// The link of command id, or nullptr.
const HelpLink* FindHelpLink(int id);

// The local path or the web address of link.
QString HelpTarget(const HelpLink& link, const QString& helpDir);

// What came of handing a page to the desktop.
enum class HelpOpened {
  Shown,      // the desktop took it
  Missing,    // a local page that does not exist (not handed on), or an address that is none
  NoBrowser,  // the page is there, but no program could be started to show it, or the
              // desktop's launcher found none
};

// Hands the target to the desktop without waiting for it. A local page that
// does not exist is not handed on. When the desktop's launcher has started
// and later says that it had nothing to show the page with, notShown is
// called from the event loop while context lives.
HelpOpened OpenHelpTarget(const HelpLink& link, const QString& target, QObject& context,
                          std::function<void()> notShown);

// The message for a local page that exists but that no program could show;
// it names the page so that the user can open it another way.
QString NoBrowserMessage(const QString& page);

// Test seam: replaces the call that hands a URL to the desktop (its answer:
// whether it took the URL; nothing is heard from it afterwards); returns the
// previous opener (an empty function restores the desktop's).
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);

}  // namespace zv
