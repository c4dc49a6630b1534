#include "capture/disk_space.h"

#include <QStorageInfo>

namespace zv {

namespace {
DiskSpaceProbe& Replacement() {
  static DiskSpaceProbe probe;
  return probe;
}
}  // namespace

quint64 ProbeDiskSpace(const QString& dir, int kind) {
  if (Replacement()) return Replacement()(dir, kind);
  if (dir.isEmpty()) return 0;
  const QStorageInfo storage(dir);
  if (!storage.isValid() || !storage.isReady()) return 0;
  qint64 bytes = 0;
  switch (kind) {
    case kDiskAvailable: bytes = storage.bytesAvailable(); break;
    case kDiskTotal: bytes = storage.bytesTotal(); break;
    case kDiskFree: bytes = storage.bytesFree(); break;
    default: return 0;
  }
  return bytes > 0 ? quint64(bytes) : 0;
}

DiskSpaceProbe SetDiskSpaceProbe(DiskSpaceProbe probe) {
  DiskSpaceProbe previous = std::move(Replacement());
  Replacement() = std::move(probe);
  return previous;
}

}  // namespace zv
