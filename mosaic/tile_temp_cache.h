// Decoded tile temporaries kept in memory during a build: the cell pass reads
// the same small JPEG files again and again, and a file once decoded gives
// the same pixels every time. The tile pass hands in each temporary as it
// read it back right after writing it; entries are dropped when a temporary
// is written again or the temporaries are removed.
#pragma once

#include <QString>

#include <memory>

#include "platform/win_types.h"

class CZvImage;

namespace zv {
namespace TileTempCache {

// Reads the picture at path into image (as CZvImage::LoadFile does), from
// memory when the file was read before; false (image empty) when it cannot
// be read. Throws std::bad_alloc when the memory for it cannot be had.
bool Load(const QString& path, CZvImage& image);
// The pixels of the file at path when they are in memory: true, with its
// size and rows (as CZvImage holds them). They stay valid until the file is
// forgotten or the cache is cleared.
bool Peek(const QString& path, int& width, int& height, const BYTE*& pixels);
// Forgets the file at path (it is about to be written again).
void Forget(const QString& path);
// The file at path was just written and read back into picture: later loads
// take its pixels from memory. A null picture only forgets the file.
void Keep(const QString& path, std::unique_ptr<CZvImage> picture);
void Clear();

}  // namespace TileTempCache
}  // namespace zv
