// Reads the tile pictures of a build ahead of the tile pass on worker
// threads. The pass takes them strictly in index order, so the pictures, and
// everything computed from them, are the same as when each file is read at
// the moment it is needed; with no workers that is exactly what happens.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class CZvImage;

namespace zv {

class TileReader {
 public:
  // scaledWidth/scaledHeight > 0: each picture is sampled straight at that
  // size (CZvImage::LoadFileScaled); otherwise read whole (CZvImage::LoadFile).
  // threads 0 reads on the calling thread; at most `ahead` pictures wait in memory.
  TileReader(std::vector<QString> paths, int scaledWidth, int scaledHeight, int threads, int ahead = 24);
  ~TileReader();
  TileReader(const TileReader&) = delete;
  TileReader& operator=(const TileReader&) = delete;

  // Picture t (t counts up from 0 by one per call), or null when it could not be read.
  std::unique_ptr<CZvImage> Take(int t);

  // Worker threads for a request of -1: one per usable core (at most 16), none on one core.
  static int DefaultThreads();

 private:
  struct Shared;
  std::unique_ptr<CZvImage> Read(int t) const;
  std::vector<QString> paths_;
  int width_, height_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace zv
