#include "mosaic/tile_temp_cache.h"

#include <QFile>
#include <QHash>

#include <cstring>
#include <new>
#include <vector>

#include "image/ik5.h"
#include "image/zv_image.h"

namespace zv {
namespace TileTempCache {
namespace {

struct Entry {
  int width = 0;
  int height = 0;
  std::vector<BYTE> pixels;
};

// A bound on the memory held; beyond it files are simply read again.
constexpr std::size_t kMaxBytes = std::size_t(96) << 20;

QHash<QString, Entry>& Entries() {
  static QHash<QString, Entry> entries;
  return entries;
}
std::size_t g_bytes = 0;

// Keeps the pixels of image, read from path, while the bound allows.
void Remember(const QString& path, const CZvImage& image) {
  const std::size_t size = image.BufferSize();
  if (g_bytes + size > kMaxBytes) return;
  Entry e;
  e.width = image.width;
  e.height = image.height;
  e.pixels.assign(image.resultPixels, image.resultPixels + size);
  Entries().insert(path, std::move(e));
  g_bytes += size;
}

}  // namespace

bool Load(const QString& path, CZvImage& image) {
  auto& entries = Entries();
  const auto found = entries.constFind(path);
  if (found != entries.constEnd()) {
    const Entry& e = found.value();
    // Without memory for the copy the picture stays as it was.
    CZvImage::OwnedBuffer pixels = CZvImage::NewBuffer(e.pixels.size());
    CZvImage::FreeBuffer(image.sourcePixels);
    CZvImage::FreeBuffer(image.overPixels);
    CZvImage::FreeBuffer(image.maskPixels);
    CZvImage::FreeBuffer(image.resultPixels);
    image.width = e.width;
    image.height = e.height;
    image.bytesPerPixel = 3;
    image.resultPixels = pixels.release();
    std::memcpy(image.resultPixels, e.pixels.data(), e.pixels.size());
    return true;
  }
  if (!image.LoadFile(QFile::encodeName(path).constData())) {
    // A file that could not be had for want of memory is no bad file.
    IK5ThrowIfLoadLackedMemory();
    return false;
  }
  Remember(path, image);
  return true;
}

bool Peek(const QString& path, int& width, int& height, const BYTE*& pixels) {
  const auto found = Entries().constFind(path);
  if (found == Entries().constEnd()) return false;
  width = found.value().width;
  height = found.value().height;
  pixels = found.value().pixels.data();
  return true;
}

void Keep(const QString& path, std::unique_ptr<CZvImage> picture) {
  Forget(path);
  if (picture && picture->resultPixels && picture->width > 0 && picture->height > 0) Remember(path, *picture);
}

void Forget(const QString& path) {
  auto& entries = Entries();
  const auto found = entries.find(path);
  if (found == entries.end()) return;
  g_bytes -= found.value().pixels.size();
  entries.erase(found);
}

void Clear() {
  Entries().clear();
  g_bytes = 0;
}

}  // namespace TileTempCache
}  // namespace zv
