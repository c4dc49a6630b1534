// Free and total space of the drive that holds a folder, in bytes (64 bits).
// Tests replace the probe to play drives of any size.
#pragma once

#include <QString>

#include <functional>

namespace zv {

enum DiskSpaceKind { kDiskAvailable = 1, kDiskTotal = 2, kDiskFree = 3 };

// kind 1: bytes available to this user, 2: total bytes, 3: total free bytes;
// any other kind, or a folder whose drive cannot be read, gives 0.
quint64 ProbeDiskSpace(const QString& dir, int kind);

using DiskSpaceProbe = std::function<quint64(const QString& dir, int kind)>;
// Installs a replacement (an empty function restores the real one); returns
// the previous replacement.
DiskSpaceProbe SetDiskSpaceProbe(DiskSpaceProbe probe);

}  // namespace zv
