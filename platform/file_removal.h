// Removing large files without waiting for the system to free them. Taking
// a file's name away is quick; freeing its blocks and the pages it holds in
// memory is not (some 13 ms for a 36 MB picture state on an ext4 disk), and
// nothing needs to wait for it. The space goes when the last descriptor on
// the file closes; as a sync of any other file on the disk waits for that
// work to end, the space is let go only once the caller's own writes are
// synced.
#pragma once

#include <QStringList>

#include <vector>

namespace zv {

class FileRemoval {
 public:
  FileRemoval() = default;
  // Release().
  ~FileRemoval();
  FileRemoval(const FileRemoval&) = delete;
  FileRemoval& operator=(const FileRemoval&) = delete;

  // Removes the files' names at once (names that do not exist are skipped);
  // their space stays held until Release().
  void Remove(const QStringList& paths);
  // Frees the space of the files removed so far, on a thread of its own (or
  // here when no thread can start).
  void Release();

 private:
  std::vector<int> held_;
};

}  // namespace zv
