#include "capture/disk_space.h"

#include <QStorageInfo>

namespace zv {

namespace {
DiskSpaceProbe& Replacement() {
  static DiskSpaceProbe probe;
  return probe;
}
}  // namespace

std::optional<quint64> MeasureDiskSpace(const QString& dir, int kind) {
  if (Replacement()) return Replacement()(dir, kind);
  if (dir.isEmpty()) return std::nullopt;
  // Invalid for a path that does not lead to a folder or file any more, and
  // for a drive whose file system gives no figures.
  const QStorageInfo storage(dir);
  if (!storage.isValid() || !storage.isReady()) return std::nullopt;
  qint64 bytes = -1;
  switch (kind) {
    case kDiskAvailable: bytes = storage.bytesAvailable(); break;
    case kDiskTotal: bytes = storage.bytesTotal(); break;
    case kDiskFree: bytes = storage.bytesFree(); break;
    default: return std::nullopt;
  }
  if (bytes < 0) return std::nullopt;
  return quint64(bytes);
}

quint64 ProbeDiskSpace(const QString& dir, int kind) { return MeasureDiskSpace(dir, kind).value_or(0); }

DiskSpaceProbe SetDiskSpaceProbe(DiskSpaceProbe probe) {
  DiskSpaceProbe previous = std::move(Replacement());
  Replacement() = std::move(probe);
  return previous;
}

}  // namespace zv
