// Removing large files without waiting for the system to free them. Taking
// a file's name away is quick; freeing its blocks and the pages it holds in
// memory is not (some 13 ms for a 36 MB picture state on an ext4 disk), and
// nothing needs to wait for it.
#pragma once

#include <QStringList>

namespace zv {

// Removes the files' names at once (names that do not exist are skipped);
// their space is freed by a thread of its own, or here when no thread can
// start.
void RemoveFilesInBackground(const QStringList& paths);

}  // namespace zv
