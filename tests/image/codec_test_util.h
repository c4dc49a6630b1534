// Shared pieces of the codec tests: patterned packed pictures, their bytes,
// and a folder to write into.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <string>

#include "image/ik5_internal.h"

namespace codectest {

// A packed picture whose pixel (x, buffer row y) is a pattern that differs in
// every channel; padding bytes are left at 0.
inline IK5HANDLE Pattern(int w, int h) {
  IK5HANDLE handle = IK5CreateImage(w, h, 24, 0, 0, 0, 0, "", "", "");
  ik5::Packed p;
  if (!ik5::Open(handle, p)) return handle;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) p.Row(y)[3 * x + c] = static_cast<unsigned char>(x * 37 + y * 59 + c * 101);
  return handle;
}

// The rows of a packed picture (stride × height bytes).
inline QByteArray Rows(IK5HANDLE handle) {
  ik5::Packed p;
  if (!ik5::Open(handle, p)) return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(p.rows), qsizetype(p.stride * p.height));
}

// Largest difference of any byte of two packed pictures of the same size.
inline int MaxDifference(IK5HANDLE a, IK5HANDLE b) {
  const QByteArray x = Rows(a), y = Rows(b);
  if (x.size() != y.size()) return 256;
  int most = 0;
  for (qsizetype i = 0; i < x.size(); ++i) most = std::max(most, std::abs(int(uchar(x[i])) - int(uchar(y[i]))));
  return most;
}

struct Handle {
  IK5HANDLE h = nullptr;
  Handle(IK5HANDLE handle = nullptr) : h(handle) {}
  ~Handle() { IK5FreeMemory(h); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  operator IK5HANDLE() const { return h; }
};

class Folder {
 public:
  std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

 private:
  QTemporaryDir dir_;
};

// Saves handle in one of the formats by name.
enum class Format { Jpeg, JpegProgressive, Bmp, Png, PngInterlaced, Tiff, TiffPackBits };
inline int Save(Format f, const char* path, IK5HANDLE h, int quality = 100) {
  switch (f) {
    case Format::Jpeg: return IK5JpegFileSave(path, h, 0, quality, 0, "", 0, "", "", "");
    case Format::JpegProgressive: return IK5JpegFileSave(path, h, 1, quality, 0, "", 0, "", "", "");
    case Format::Bmp: return IK5BmpFileSave(path, h, 0, 0, "", "", "");
    case Format::Png: return IK5PngFileSave(path, h, 0, 0, 0, 0, 0, "", 0, "", "", "");
    case Format::PngInterlaced: return IK5PngFileSave(path, h, 1, 0, 0, 0, 0, "", 0, "", "", "");
    case Format::Tiff: return IK5TiffFileSave(path, h, 0, 0, 0, "", 0, "", "", "");
    case Format::TiffPackBits: return IK5TiffFileSave(path, h, 5, 0, 0, "", 0, "", "", "");
  }
  return 0;
}

inline IK5HANDLE Load(const std::string& path) { return IK5FileLoad(path.c_str(), 0, 0, "", "", ""); }

}  // namespace codectest
