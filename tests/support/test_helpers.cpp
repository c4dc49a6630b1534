/*
 * Out-of-line test helpers: solid and grey pictures built on MakeImage, a buffer's bytes, removal
 * of a folder tree by its byte path, and whole-file writes and reads through QFile.
 */
#include "test_helpers.h"

#include <QFile>

#include <ftw.h>

#include <cstdio>

namespace zvtest {

std::unique_ptr<CZvImage> MakeSolid(int w, int h, int red, int green, int blue) {
  // MakeImage's channel 0 is blue, so c picks blue, green, red in that order.
  return MakeImage(w, h, [&](int, int, int c) { return c == 0 ? blue : (c == 1 ? green : red); });
}

std::unique_ptr<CZvImage> MakeGrey(int w, int h, int v) {
  auto m = MakeSolid(w, h, v, v, v);
  m->CopyResultToSource();
  return m;
}

QByteArray Bytes(const CZvImage& image, const BYTE* buffer) {
  // A null buffer gives an empty array.
  if (!buffer) return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(image.BufferSize()));
}

ScopedRemoval::~ScopedRemoval() {
  // Depth first, links not followed: the contents go before their folder.
  const auto remove = [](const char* name, const struct stat*, int, FTW*) {
    // With FTW_DEPTH the contents come before their folder, so std::remove finds each folder
    // already empty; errors are ignored.
    std::remove(name);
    return 0;
  };
  ::nftw(path_.constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

bool WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  // A short write counts as failure.
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as empty, the same as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zvtest
