// One tile of a build's tile pass, on its own: the picture read, brought to
// the tile size, measured and written to its temporary, and the temporary
// read back as the cell pass will place it. Safe to run on a worker thread.
#pragma once

#include <cstddef>
#include <memory>

class CZvImage;

namespace zv {

struct PreparedTile {
  std::unique_ptr<CZvImage> picture;   // null: the tile picture could not be read
  std::unique_ptr<CZvImage> readBack;  // null: the temporary was not written or read
  bool reduced = false;                // reduced by area averaging (its row steps were not taken)
};

// fast: sampled straight to the tile size; otherwise read whole, reduced by
// area averaging when larger in both directions, else scaled bilinearly.
// d: the block grid the picture is measured in. A picture that cannot be
// read is a null picture; a picture that finds no memory, at any step,
// throws std::bad_alloc (it is not a bad tile).
PreparedTile PrepareTile(const char* path, const char* tempPath, bool fast, int tileWidth, int tileHeight, int d);

// The bytes PrepareTile holds at its peak for the picture at path; SIZE_MAX
// when that cannot be told.
std::size_t PrepareTileBytes(const char* path, int tileWidth, int tileHeight);

}  // namespace zv
