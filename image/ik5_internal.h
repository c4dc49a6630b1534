// Shared pieces of the codec layer: packed-picture layout, size limits,
// the per-format decoders and encoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "image/ik5.h"

struct tiff;  // libtiff's TIFF

namespace ik5 {

constexpr int kHeaderSize = 40;
// Sanity limits checked before anything is allocated.
constexpr int kMaxSide = 65535;
constexpr std::size_t kMaxBytes = std::size_t(1) << 30;

inline std::size_t RowStride(int width) { return (std::size_t(width) * 3 + 3) & ~std::size_t(3); }
// True when a width × height picture (and a scratch of bytesPerPixel per
// pixel, when given) stays inside the limits.
bool SaneSize(long long width, long long height, int scratchBytesPerPixel = 0);

// A 24-bit packed picture with zeroed rows, or null for an insane size or
// (noted as the load's failure) for want of memory.
IK5HANDLE NewPacked(int width, int height);

// What a packed picture holds; Open fails for anything but a sane 24-bit one.
struct Packed {
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  unsigned char* rows = nullptr;  // bottom row first
  unsigned char* Row(int bufferRow) const { return rows + std::size_t(bufferRow) * stride; }
};
bool Open(IK5HANDLE handle, Packed& out);

// Decoders from memory; null for anything they cannot read completely.
IK5HANDLE DecodeJpeg(const unsigned char* data, std::size_t size);
IK5HANDLE DecodePng(const unsigned char* data, std::size_t size);
IK5HANDLE DecodeTiff(const unsigned char* data, std::size_t size);
IK5HANDLE DecodeBmp(const unsigned char* data, std::size_t size);
// True when a JPEG's header is readable and decoding it stays inside the
// limits (its rows, and the coefficients of a file of several scans).
bool JpegFitsInMemory(const unsigned char* data, std::size_t size);
// Records why the load in progress on this thread fails; the first reason
// recorded during one load stands. ResetLoadFailure begins a load (IK5FileLoad
// calls it; so does a picture-class load that does not reach IK5FileLoad).
void NoteLoadFailure(IK5LoadFailure why);
void ResetLoadFailure();
// Picks the decoder by the first bytes.
IK5HANDLE DecodeAny(const unsigned char* data, std::size_t size);

// Encoders; false on any failure.
bool EncodeJpeg(std::FILE* file, const Packed& picture, bool progressive, int quality);
bool EncodePng(std::FILE* file, const Packed& picture, bool interlace);
bool EncodeBmp(std::FILE* file, const Packed& picture);
bool EncodeTiff(const char* path, const Packed& picture, int compressionTag);

// Turns off libtiff's warning and error output (once).
void SilenceTiff();
// False for a fax-coded TIFF (CCITT RLE, Group 3, Group 4) whose strips or
// tiles cannot hold the rows they claim, or whose coded data ends before
// half of its rows; true for every other picture. Reads the coded data
// without keeping any of it: nothing in proportion to the picture's size.
bool FaxDataHoldsItsRows(tiff* tif, std::uint64_t fileSize);

}  // namespace ik5
