// Our own picture codec layer under the entry-point names the picture class
// calls. A "handle" is a packed picture: a 40-byte BITMAPINFOHEADER followed by
// bottom-up BGR rows padded to 4 bytes, allocated with std::malloc.
//
// Loads recognise JPEG, PNG, TIFF and BMP by their content and always hand
// back a 24-bit picture. Saves write a temporary file beside the target and
// rename it over the target only when everything was written, so a failed
// save never destroys an existing file. Every failure answers 0 (or null).
#pragma once

#include <cstdint>

using IK5HANDLE = void*;

// Reads a picture file of any known format. The three strings and two
// integers after the path are unused.
IK5HANDLE IK5FileLoad(const char* path, int, int, const char*, const char*, const char*);

// Why the last IK5FileLoad on the calling thread answered null (kNone after a
// load that succeeded). Kept per thread, so readers on several threads each
// learn about their own file. The picture class's loads (CZvImage::LoadFile,
// LoadFileScaled) leave their own answer here too: kOutOfMemory when the file
// was read but the picture's buffer could not be had. kUnreadable covers
// every file that is damaged, foreign or hostile (a JPEG of more scans than
// any real file holds, for instance).
enum class IK5LoadFailure { kNone, kUnreadable, kTooLarge, kOutOfMemory };
IK5LoadFailure IK5LastLoadFailure();
// Throws std::bad_alloc when the calling thread's last load failed for want
// of memory: for callers to whom such a file is no bad file.
void IK5ThrowIfLoadLackedMemory();

// A new packed picture of width × height at 24 bits per pixel, every pixel
// the colour (red, green, blue); null for another depth or an impossible size.
IK5HANDLE IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue, int,
                         const char*, const char*, const char*);

// JPEG with JFIF header and the accurate integer DCT; quality is clamped to
// 1..100; chroma is kept whole (4:4:4) from quality 90 up and halved both
// ways (4:2:0) below; progressive nonzero gives a progressive file.
int IK5JpegFileSave(const char* path, IK5HANDLE handle, int progressive, int quality, int, const char*, int,
                    const char*, const char*, const char*);
// Uncompressed 24-bit BMP.
int IK5BmpFileSave(const char* path, IK5HANDLE handle, int, int, const char*, const char*, const char*);
// 8-bit RGB PNG; interlace nonzero gives Adam7.
int IK5PngFileSave(const char* path, IK5HANDLE handle, int interlace, int, int, int, int, const char*, int,
                   const char*, const char*, const char*);
// 8-bit contiguous RGB TIFF; compression 0 = none, 5 = PackBits; other codes fail.
int IK5TiffFileSave(const char* path, IK5HANDLE handle, int compression, int, int, const char*, int, const char*,
                    const char*, const char*);

// Releases a packed picture (null is ignored).
void IK5FreeMemory(IK5HANDLE handle);

// Start-up and exit hooks of the codec layer (nothing to bind: the codecs are
// linked in). LoadImageLibraries silences the codec libraries' diagnostics.
void LoadImageLibraries();
void FreeImageLibraries();
