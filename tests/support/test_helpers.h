// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

#include "image/zv_image.h"
#include "platform/progress.h"

namespace zvtest {

// Installs a fresh ProgressModel for the lifetime of the object.
class ScopedProgress {
 public:
  ScopedProgress() : previous_(zv::SetProgressSink(&model)) {}
  ~ScopedProgress() { zv::SetProgressSink(previous_); }
  zv::ProgressModel model;

 private:
  zv::ProgressSink* previous_;
};

// A picture with a result buffer whose pixel (x, y) (buffer row y) is
// produced by fn(x, y, channel) for channel 0 = blue, 1 = green, 2 = red.
template <class Fn>
std::unique_ptr<CZvImage> MakeImage(int w, int h, Fn fn) {
  auto image = std::make_unique<CZvImage>();
  image->width = w;
  image->height = h;
  image->bytesPerPixel = 3;
  image->resultPixels = image->AllocBuffer();
  const int stride = image->Stride();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) image->resultPixels[y * stride + x * 3 + c] = BYTE(fn(x, y, c));
  return image;
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// A picture of one solid colour.
std::unique_ptr<CZvImage> MakeSolid(int w, int h, int red, int green, int blue);
// A grey picture with the grey v in both result and source.
std::unique_ptr<CZvImage> MakeGrey(int w, int h, int v);

// The bytes of a buffer (stride × height).
QByteArray Bytes(const CZvImage& image, const BYTE* buffer);

// Removes a file, or a folder with everything in it, by its bytes at the end
// of the scope: QTemporaryDir leaves names that are not UTF-8 behind.
class ScopedRemoval {
 public:
  explicit ScopedRemoval(QByteArray path) : path_(std::move(path)) {}
  ~ScopedRemoval();
  ScopedRemoval(const ScopedRemoval&) = delete;
  ScopedRemoval& operator=(const ScopedRemoval&) = delete;

 private:
  QByteArray path_;
};

// Writes data to a file; returns false on failure.
bool WriteFile(const QString& path, const QByteArray& data);
QByteArray ReadFile(const QString& path);

}  // namespace zvtest
