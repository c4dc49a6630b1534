// Writes the reduced tiles' temporary JPEG files of a build on a worker
// thread, in the order given, while the tile pass goes on. Finish() waits
// until every file is written; with no worker each write happens at once.
#pragma once

#include <QString>

#include <memory>

class CZvImage;

namespace zv {

class TileWriter {
 public:
  explicit TileWriter(bool background);
  ~TileWriter();  // finishes first
  TileWriter(const TileWriter&) = delete;
  TileWriter& operator=(const TileWriter&) = delete;

  // Saves a copy of picture's result as JPEG at path (the result of the save
  // is not reported, as with every tile temporary).
  void Write(const CZvImage& picture, const QString& path);
  void Finish();

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace zv
