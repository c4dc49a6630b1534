#include "mosaic/tile_prepare.h"

#include <cstdint>
#include <new>

#include "image/decode_cost.h"
#include "image/ik5.h"
#include "image/ik5_internal.h"
#include "image/zv_image.h"

namespace zv {
namespace {

// The picture at path at the tile size. The resampling reads the source
// buffer: the codec's decoded rows serve as that source as they stand,
// instead of being copied into a fresh result and from there into a fresh
// source. Null when the file cannot be read.
std::unique_ptr<CZvImage> ResampledTile(const char* path, int tw, int th, bool& reduced) {
  ik5::Packed file;
  IK5HANDLE handle = IK5FileLoad(path, 0, 0, "", "", "");
  if (!ik5::Open(handle, file)) {
    IK5FreeMemory(handle);
    IK5ThrowIfLoadLackedMemory();
    return nullptr;
  }
  auto picture = std::make_unique<CZvImage>();
  // Gives the rows back to the codec however the resampling ends.
  struct Borrowed {
    CZvImage& picture;
    IK5HANDLE handle;
    ~Borrowed() {
      picture.sourcePixels = nullptr;
      IK5FreeMemory(handle);
    }
  } borrowed{*picture, handle};
  picture->width = file.width;
  picture->height = file.height;
  picture->bytesPerPixel = 3;
  picture->sourcePixels = file.rows;
  if (picture->width > tw && picture->height > th) {
    picture->ReduceAverage(tw, th);
    reduced = true;
  } else {
    picture->ScaleBilinear(tw, th);
  }
  return picture;
}

}  // namespace

PreparedTile PrepareTile(const char* path, const char* tempPath, bool fast, int tw, int th, int d) {
  PreparedTile tile;
  if (fast) {
    tile.picture = std::make_unique<CZvImage>();
    if (tile.picture->LoadFileScaled(path, tw, th) == 0) {
      IK5ThrowIfLoadLackedMemory();
      tile.picture.reset();
    }
  } else {
    tile.picture = ResampledTile(path, tw, th, tile.reduced);
  }
  if (!tile.picture) return tile;
  tile.picture->ComputeBlockStats(d);
  // As ever, a temporary that was not written shows when a cell chooses its tile.
  if (tile.picture->SaveJpeg(tempPath)) {
    auto written = std::make_unique<CZvImage>();
    if (written->LoadFile(tempPath))
      tile.readBack = std::move(written);
    else
      IK5ThrowIfLoadLackedMemory();
  }
  return tile;
}

std::size_t PrepareTileBytes(const char* path, int tw, int th) {
  const std::size_t decoded = DecodeBytes(path);
  // Beside the decoded picture: the tile, its source, its temporary's
  // encoding and the tile read back.
  const std::size_t tile = std::size_t(CZvImage::StrideFor(tw)) * std::size_t(th > 0 ? th : 0) * 4;
  if (decoded == SIZE_MAX || decoded > SIZE_MAX - tile) return SIZE_MAX;
  return decoded + tile;
}

}  // namespace zv
