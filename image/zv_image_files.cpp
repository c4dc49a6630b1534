// Picture files through the codec layer: loading at the file's size or
// sampled to a given size, and saving as JPEG, BMP, PNG or TIFF.
#include <QString>

#include <algorithm>
#include <cstring>
#include <new>

#include "image/ik5_internal.h"
#include "image/save_option_dialogs.h"
#include "image/zv_image.h"
#include "platform/native_path.h"
#include "platform/progress.h"
#include "platform/row_step.h"

namespace {

// Leaves the picture empty: no size and no pixel buffer of any size.
void MakeEmpty(CZvImage& image) {
  // Frees all four buffers and zeroes the size; bytesPerPixel is left as it was.
  CZvImage::FreeBuffer(image.resultPixels);
  CZvImage::FreeBuffer(image.sourcePixels);
  CZvImage::FreeBuffer(image.overPixels);
  CZvImage::FreeBuffer(image.maskPixels);
  image.width = image.height = 0;
}

// Takes a freshly read result of width × height; the other buffers only stay
// when they already have that size.
void TakeResult(CZvImage& image, BYTE* result, int width, int height) {
  // The result is always replaced, but the other three buffers are freed only when the size
  // changes; same-sized ones stay and pair with the new result.
  if (width != image.width || height != image.height) {
    CZvImage::FreeBuffer(image.sourcePixels);
    CZvImage::FreeBuffer(image.overPixels);
    CZvImage::FreeBuffer(image.maskPixels);
  }
  CZvImage::FreeBuffer(image.resultPixels);
  image.resultPixels = result;
  image.width = width;
  image.height = height;
  // The new result is always 24-bit, three bytes per pixel.
  image.bytesPerPixel = 3;
}

// Every caller's prefix ends in an opening quote, and this closes it after the path, shown as
// decoded from its bytes.
QString SaveStatus(const char* prefix, const char* path) {
  return QString::fromUtf8(prefix) + zv::DisplayPath(zv::DecodePath(QByteArray(path))) + QString::fromUtf8("”");
}

// Saves one buffer of the picture: status, options, copy with a row step per
// row, then the format's writer. The packed picture stays when a save fails.
bool SaveBufferFile(CZvImage& image, const BYTE* buffer, const char* path, int format, const char* statusPrefix) {
  zv::ProgressSink& bar = zv::Progress();
  bar.ShowProgressBar();
  bar.SetStatusText(SaveStatus(statusPrefix, path));
  bar.SetProgressRange(0, image.height);
  // The bar is shown and its range set even when there is no buffer to save.
  if (!buffer) return false;

  image.FreeDib();
  image.dibHandle = IK5CreateImage(image.width, image.height, 24, 255, 255, 255, 0, "", "", "");
  ik5::Packed packed;
  if (!ik5::Open(image.dibHandle, packed)) return false;

  // Format codes are 0 JPEG, 1 BMP, 2 PNG, 3 TIFF, matched again by the writer switch below. A
  // cancelled dialog returns false with the handle kept, while an unknown code frees it.
  int quality = 0, progressive = 0, interlace = 0, compression = 0;
  switch (format) {
    case 0:
      if (!zv::AskJpegOptions(quality, progressive)) return false;
      break;
    case 1:
      break;
    case 2:
      if (!zv::AskPngOptions(interlace)) return false;
      break;
    case 3:
      if (!zv::AskTiffOptions(compression)) return false;
      break;
    default:
      image.FreeDib();
      return false;
  }

  // Source rows are addressed with the packed stride, so the buffer's rows must have the packed
  // image's stride; one RowStep lives for each copied row.
  const std::size_t stride = packed.stride;
  for (int y = 0; y < image.height; ++y) {
    zv::RowStep step;
    std::memcpy(packed.Row(y), buffer + stride * y, stride);
  }

  int written = 0;
  switch (format) {
    case 0: written = IK5JpegFileSave(path, image.dibHandle, progressive, quality, 0, "", 0, "", "", ""); break;
    case 1: written = IK5BmpFileSave(path, image.dibHandle, 0, 0, "", "", ""); break;
    case 2: written = IK5PngFileSave(path, image.dibHandle, interlace, 0, 0, 0, 0, "", 0, "", "", ""); break;
    case 3: written = IK5TiffFileSave(path, image.dibHandle, compression, 0, 0, "", 0, "", "", ""); break;
  }
  if (!written) return false;
  image.FreeDib();
  return true;
}

}  // namespace

// A file that cannot be loaded or opened, or a buffer that cannot be allocated (noted as out of
// memory), leaves the picture empty and returns false.
bool CZvImage::LoadFile(const char* path) {
  FreeDib();
  dibHandle = IK5FileLoad(path, 0, 0, "", "", "");
  ik5::Packed file;
  BYTE* result = nullptr;
  try {
    if (ik5::Open(dibHandle, file)) result = AllocBuffer(file.stride * std::size_t(file.height));
  } catch (const std::bad_alloc&) {
    ik5::NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    result = nullptr;
  }
  if (!result) {
    FreeDib();
    MakeEmpty(*this);
    return false;
  }
  // The result takes the file's packed layout byte for byte, stride and padding included.
  std::memcpy(result, file.rows, file.stride * std::size_t(file.height));
  FreeDib();
  TakeResult(*this, result, file.width, file.height);
  return true;
}

int CZvImage::LoadFileScaled(const char* path, int w, int h) {
  FreeDib();
  ik5::Packed file;
  // With a size SaneSize rejects, no file is read and the failure is recorded as too large before
  // the common failure path below.
  if (ik5::SaneSize(w, h)) {
    dibHandle = IK5FileLoad(path, 0, 0, "", "", "");
  } else {
    ik5::ResetLoadFailure();
    ik5::NoteLoadFailure(IK5LoadFailure::kTooLarge);
  }
  const int stride = StrideFor(w);
  BYTE* result = nullptr;
  try {
    if (ik5::Open(dibHandle, file)) result = AllocBuffer(std::size_t(stride) * h);
  } catch (const std::bad_alloc&) {
    ik5::NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    result = nullptr;
  }
  if (!result) {
    FreeDib();
    MakeEmpty(*this);
    return 0;
  }
  // Nearest sampling: result pixel (j, i) takes file pixel (trunc(j × sx), trunc(i × sy)),
  // clamped; a 1000-wide file read at w = 300 gives sx ≈ 3.333, so column 299 takes file column
  // 996.
  const double sx = double(file.width) / w;
  const double sy = double(file.height) / h;
  for (int i = 0; i < h; ++i) {
    const int fileRow = std::min(int(i * sy), file.height - 1);
    const BYTE* in = file.Row(fileRow);
    BYTE* out = result + std::size_t(i) * stride;
    for (int j = 0; j < w; ++j, out += 3) {
      const int fileColumn = std::min(int(j * sx), file.width - 1);
      std::memcpy(out, in + std::size_t(fileColumn) * 3, 3);
    }
  }
  FreeDib();
  TakeResult(*this, result, w, h);
  return 1;
}

// Saves the result as JPEG at quality 100, not progressive, with no options dialog or progress,
// copying BufferSize bytes in one block.
bool CZvImage::SaveJpeg(const char* path) {
  if (!resultPixels) return false;
  FreeDib();
  dibHandle = IK5CreateImage(width, height, 24, 255, 255, 255, 0, "", "", "");
  ik5::Packed packed;
  if (!ik5::Open(dibHandle, packed)) return false;
  std::memcpy(packed.rows, resultPixels, BufferSize());
  if (!IK5JpegFileSave(path, dibHandle, 0, 100, 0, "", 0, "", "", "")) return false;
  FreeDib();
  return true;
}

bool CZvImage::SaveImageFile(const char* path, int format) {
  return SaveBufferFile(*this, resultPixels, path, format, "保存　：　”");
}

// Same options and writers as SaveImageFile, but the mask buffer is written; without a mask it
// returns false.
bool CZvImage::SaveMaskFile(const char* path, int format) {
  return SaveBufferFile(*this, maskPixels, path, format, "マスクを保存　：　”");
}
