// Free and total space of the drive that holds a folder, in bytes (64 bits).
// Tests replace the probe to play drives of any size, or one that cannot be
// measured.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zv {

enum DiskSpaceKind { kDiskAvailable = 1, kDiskTotal = 2, kDiskFree = 3 };

// kind 1: bytes available to this user, 2: total bytes, 3: total free bytes.
// Nothing when the drive cannot be measured: the folder is not there (gone,
// renamed, out of this user's reach), its file system does not answer, or
// kind is none of these. A drive with no room left measures 0.
std::optional<quint64> MeasureDiskSpace(const QString& dir, int kind);
// MeasureDiskSpace, with 0 for a drive that cannot be measured.
quint64 ProbeDiskSpace(const QString& dir, int kind);

using DiskSpaceProbe = std::function<std::optional<quint64>(const QString& dir, int kind)>;
// Installs a replacement of MeasureDiskSpace (an empty function restores the
// real one); returns the previous replacement.
DiskSpaceProbe SetDiskSpaceProbe(DiskSpaceProbe probe);

}  // namespace zv
