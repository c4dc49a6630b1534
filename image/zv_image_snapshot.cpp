// Snapshot files: int32 width, int32 height (little-endian), then the result
// rows as held in memory, bottom row first, padding included. The headerless
// source-rows form holds the source rows alone.
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/files/regular_file.h"
#include "platform/row_step.h"

namespace {

constexpr int kMaxSide = 65535;

void PutInt32(char* p, int v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = char((u >> (8 * i)) & 0xFF);
}

int GetInt32(const char* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
  return static_cast<int>(u);
}

bool ReadHeader(QFile& file, int& w, int& h) {
  char header[8];
  if (file.read(header, 8) != 8) return false;
  w = GetInt32(header);
  h = GetInt32(header + 4);
  return true;
}

// Reads a whole snapshot into a new buffer; nullptr when the file does not
// match what its header promises.
BYTE* ReadSnapshotBuffer(const char* path, int& w, int& h) {
  QFile file;
  if (!zv::OpenRegularFile(file, QString::fromUtf8(path)) || !ReadHeader(file, w, h)) return nullptr;
  if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  const qint64 size = qint64(CZvImage::StrideFor(w)) * h;
  if (file.size() != 8 + size) return nullptr;
  BYTE* buffer = CZvImage::AllocBuffer(std::size_t(size));
  if (size > 0 && file.read(reinterpret_cast<char*>(buffer), size) != size) {
    CZvImage::FreeBuffer(buffer);
    return nullptr;
  }
  return buffer;
}

bool LoadInto(CZvImage& image, BYTE*& target, const char* path) {
  int w = 0, h = 0;
  BYTE* buffer = ReadSnapshotBuffer(path, w, h);
  if (!buffer) return false;
  CZvImage::FreeBuffer(target);
  if (w != image.width || h != image.height) {
    // The other buffers hold the old size: nothing may read them at the new one.
    for (BYTE** other : {&image.resultPixels, &image.sourcePixels, &image.overPixels, &image.maskPixels})
      if (other != &target) CZvImage::FreeBuffer(*other);
  }
  image.width = w;
  image.height = h;
  image.bytesPerPixel = 3;
  target = buffer;
  return true;
}

int ReadHeaderField(const char* path, int index) {
  QFile file;
  int w = 0, h = 0;
  if (!zv::OpenRegularFile(file, QString::fromUtf8(path)) || !ReadHeader(file, w, h)) return -1;
  return index == 0 ? w : h;
}

// Writes the picture's rows from pixels after the header (if any) into a
// new file beside path, which takes the name only once every byte is
// written: a failed write leaves any earlier file as it was. perRows(n) runs
// before each piece of n rows: pieces of `piece` rows.
//
// Snapshots are this process's own files in its work folder, which goes
// with the process (a later start removes the folder of one that ended
// without removing it); nothing reads them after the process. A file whole
// in the file system is all they need: forcing it onto the device as well
// would protect nothing and cost more than the write itself.
template <class PerRows>
bool WriteRows(const char* path, const QByteArray& header, const CZvImage& image, const BYTE* pixels, int piece,
               PerRows perRows) {
  const QString name = QString::fromUtf8(path);
  QTemporaryFile file(name + QStringLiteral(".XXXXXX"));
  if (!file.open()) return false;
  bool ok = file.write(header) == header.size();
  const qint64 stride = image.Stride();
  for (int y = 0; ok && y < image.height; y += piece) {
    const int rows = std::min(piece, image.height - y);
    perRows(rows);
    const qint64 bytes = stride * rows;
    ok = file.write(reinterpret_cast<const char*>(pixels) + std::size_t(y) * std::size_t(stride), bytes) == bytes;
  }
  // A failed flush of the last buffered bytes (a full disk) must stop the
  // rename, or a short file replaces the old one.
  if (!ok || !file.flush()) return false;
  file.close();
  if (file.error() != QFileDevice::NoError) return false;
  if (std::rename(QFile::encodeName(file.fileName()).constData(), path) != 0) return false;
  file.setAutoRemove(false);
  return true;
}

}  // namespace

bool CZvImage::SaveSnapshot(const char* path) {
  if (!resultPixels) return false;
  char header[8];
  PutInt32(header, width);
  PutInt32(header + 4, height);
  // A state goes out in few large writes, about 4 MiB each, with the window
  // kept alive between them.
  const int piece = int(std::max<qint64>(1, (qint64(4) << 20) / std::max(Stride(), 1)));
  return WriteRows(path, QByteArray(header, 8), *this, resultPixels, piece, [](int) { zv::PumpOnly(); });
}

bool CZvImage::LoadSnapshot(const char* path) { return LoadInto(*this, resultPixels, path); }

bool CZvImage::RestoreSnapshot(const char* path) {
  QFile file;
  int w = 0, h = 0;
  if (!zv::OpenRegularFile(file, QString::fromUtf8(path)) || !ReadHeader(file, w, h)) return false;
  if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return false;
  const qint64 size = qint64(StrideFor(w)) * h;
  if (file.size() != 8 + size) return false;
  OwnedBuffer fresh;
  BYTE* target = resultPixels;
  if (!target || zv::PictureMemorySize(target) != std::size_t(size)) {
    fresh = NewBuffer(std::size_t(size));
    target = fresh.get();
  }
  if (size > 0 && file.read(reinterpret_cast<char*>(target), size) != size) return false;
  if (fresh) {
    FreeBuffer(resultPixels);
    resultPixels = fresh.release();
  }
  width = w;
  height = h;
  bytesPerPixel = 3;
  return true;
}

bool CZvImage::LoadSnapshotToSource(const char* path) { return LoadInto(*this, sourcePixels, path); }

int CZvImage::ReadSnapshotWidth(const char* path) { return ReadHeaderField(path, 0); }

int CZvImage::ReadSnapshotHeight(const char* path) { return ReadHeaderField(path, 1); }

bool CZvImage::SaveSourceRows(const char* path) {
  if (!sourcePixels) return false;
  return WriteRows(path, QByteArray(), *this, sourcePixels, 1, [](int) { zv::RowStep step; });
}

bool CZvImage::LoadSourceRows(const char* path) {
  if (!sourcePixels) return false;
  QFile file;
  if (!zv::OpenRegularFile(file, QString::fromUtf8(path)) || file.size() != qint64(BufferSize())) return false;
  // Read everything first so a failing read never leaves half-replaced rows.
  const QByteArray data = file.readAll();
  if (data.size() != qint64(BufferSize())) return false;
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    zv::RowStep step;
    std::memcpy(sourcePixels + std::size_t(y) * stride, data.constData() + std::size_t(y) * stride, stride);
  }
  return true;
}

void CZvImage::RemoveFile(const char* path) {
  const QString name = QString::fromUtf8(path);
  if (QFile::exists(name)) QFile::remove(name);
}
