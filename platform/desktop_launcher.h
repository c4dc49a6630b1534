// Handing a page to the desktop's launcher (xdg-open) without waiting for it.
// The launcher runs as a child of this program in a session of its own, and
// its end is heard from the event loop: a launcher may stay as long as the
// browser it started, so nothing here waits on it, and nothing ends it, not
// even when the program ends.
#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

namespace zv {

// Starts the launcher on url; false when none could be started. Without
// xdg-open (or where this system cannot watch a child) the page is handed on
// as Qt hands it, and nothing is heard afterwards.
//
// When the launcher later ends saying it found nothing to show url with
// (xdg-open's status 3, no tool, or 4, the tool failed), notShown is called
// from the event loop, never inside a routine's pump point (it waits until
// that routine has ended), and only while context lives; its end stops the
// watching and leaves the launcher running.
bool LaunchUrl(const QUrl& url, QObject& context, std::function<void()> notShown);

// Launchers started by LaunchUrl whose end has not been dealt with yet.
int LaunchersWatched();

}  // namespace zv
