// The program's own BMP reader for the editor's picture, overlay and mask:
// uncompressed bottom-up files of 8 bits (palette) or 24 bits per pixel.
// Every field is checked against the file before anything is read, so a
// damaged or foreign file is refused instead of read past its end.
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "image/zv_image.h"
#include "platform/progress.h"
#include "platform/files/regular_file.h"
#include "platform/row_step.h"
#include "platform/ui_seam.h"

namespace {

constexpr int kSizeDiffers = 61449;
constexpr int kUnsupported = 61450;
constexpr int kNotOpened = 61447;

void ShowMessage(int id) {
  if (id == kNotOpened) {
    zv::MessageBox(QString::fromUtf8("画像ファイルを開くことができませんでした。"), zv::MB_OK, zv::MB_ICONWARNING);
    return;
  }
  const char* first = id == kSizeDiffers ? "編集中の画像とサイズが異なります。" : "非対応のファイル形式です。";
  zv::MessageBox(QString::fromUtf8(first) + QLatin1Char('\n') + QString::fromUtf8("ファイルを読み込むことができません。"),
                 zv::MB_OK, zv::MB_ICONWARNING);
}

void ShowMaskStatus(int range) {
  zv::ProgressSink& bar = zv::Progress();
  bar.ShowProgressBar();
  bar.SetStatusText(QString::fromUtf8("マスクを開く"));
  bar.SetProgressRange(0, range);
}

std::uint32_t Get32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

class BmpFile {
 public:
  // Opens the file and reads its headers; false when it cannot be opened or
  // is not an uncompressed BMP with an information header of 40 bytes or more.
  bool Open(const char* path) {
    if (!zv::OpenRegularFile(file_, path)) return false;
    fileSize_ = file_.size();
    unsigned char h[54];
    if (file_.read(reinterpret_cast<char*>(h), 54) != 54 || h[0] != 'B' || h[1] != 'M') return false;
    offBits_ = Get32(h + 10);
    infoSize_ = Get32(h + 14);
    width = static_cast<std::int32_t>(Get32(h + 18));
    height = static_cast<std::int32_t>(Get32(h + 22));
    bits = h[28] | h[29] << 8;
    colorsUsed_ = Get32(h + 46);
    return infoSize_ >= 40 && Get32(h + 30) == 0;  // BI_RGB
  }

  bool SizeIs(int w, int h) const { return width == w && height == h; }

  // 8 or 24 bits, a positive size whose buffers stay inside the picture
  // limits, and a file long enough for the colour table it uses and for
  // every row.
  bool Readable() const {
    if (bits != 8 && bits != 24) return false;
    if (!CZvImage::SizeAllowed(width, height)) return false;
    // The rows come after the headers, which the file holds whole.
    if (PaletteOffset() > fileSize_ || offBits_ < PaletteOffset()) return false;
    if (bits == 8) {
      const qint64 entries = colorsUsed_ >= 1 && colorsUsed_ <= 256 ? colorsUsed_ : 256;
      if (PaletteOffset() + 4 * entries > fileSize_) return false;
    }
    return offBits_ + FileStride() * height <= fileSize_;
  }

  qint64 FileStride() const { return bits == 8 ? (qint64(width) + 3) & ~3 : CZvImage::StrideFor(width); }

  // Up to 1024 bytes from the end of the information header; what the file
  // does not hold stays black.
  bool ReadPalette(BYTE (&palette)[1024]) {
    std::memset(palette, 0, sizeof palette);
    const qint64 count = std::min<qint64>(1024, fileSize_ - PaletteOffset());
    return file_.seek(PaletteOffset()) && file_.read(reinterpret_cast<char*>(palette), count) == count;
  }

  // Reads rows first .. first + count - 1 of the file (bottom row first).
  bool ReadRows(int first, int count, BYTE* out) {
    const qint64 bytes = FileStride() * count;
    return file_.seek(offBits_ + FileStride() * first) && file_.read(reinterpret_cast<char*>(out), bytes) == bytes;
  }

  int width = 0;
  int height = 0;
  int bits = 0;

 private:
  qint64 PaletteOffset() const { return 14 + qint64(infoSize_); }

  QFile file_;
  qint64 fileSize_ = 0;
  qint64 offBits_ = 0;
  qint64 infoSize_ = 0;
  qint64 colorsUsed_ = 0;
};

// One buffer row from one row of palette indices.
void ExpandRow(const BYTE* indices, const BYTE (&palette)[1024], int width, BYTE* out) {
  for (int x = 0; x < width; ++x, out += 3) std::memcpy(out, palette + 4 * indices[x], 3);
}

// Reads an 8-bit or 24-bit file into a new buffer of the picture's stride,
// running perRow() before each buffer row is produced. Null on a read error.
template <class PerRow>
CZvImage::OwnedBuffer ReadPicture(BmpFile& file, const CZvImage& image, PerRow perRow) {
  const int stride = image.Stride();
  CZvImage::OwnedBuffer buffer = image.NewBuffer();
  BYTE* const out = buffer.get();
  bool ok = true;
  if (file.bits == 8) {
    BYTE palette[1024];
    std::vector<BYTE> indices(std::size_t(file.FileStride()) * file.height);
    ok = file.ReadPalette(palette) && file.ReadRows(0, file.height, indices.data());
    for (int r = 0; ok && r < file.height; ++r) {
      perRow();
      ExpandRow(indices.data() + std::size_t(file.FileStride()) * r, palette, file.width,
                out + std::size_t(stride) * r);
    }
  } else {
    for (int r = 0; ok && r < file.height; ++r) {
      perRow();
      ok = file.ReadRows(r, 1, out + std::size_t(stride) * r);
    }
  }
  if (!ok) buffer.reset();
  return buffer;
}

// Reads a mask file of the picture's size under the status "マスクを開く" with
// a bar of range steps, one step a row. Says why and returns null when the
// file cannot be opened, has another size or cannot be read.
CZvImage::OwnedBuffer ReadMaskFile(const char* path, const CZvImage& image, int range) {
  BmpFile file;
  if (!file.Open(path)) {
    ShowMessage(kUnsupported);
    return nullptr;
  }
  if (!file.SizeIs(image.width, image.height)) {
    ShowMessage(kSizeDiffers);
    return nullptr;
  }
  ShowMaskStatus(range);
  CZvImage::OwnedBuffer mask;
  if (file.Readable()) mask = ReadPicture(file, image, [] { zv::RowStep step; });
  if (!mask) ShowMessage(kUnsupported);
  return mask;
}

}  // namespace

bool CZvImage::LoadBmp(const char* path) {
  BmpFile file;
  if (!file.Open(path) || file.bits != 24 || !file.Readable()) return false;
  // The new buffers are made and filled aside; the picture takes them only
  // when all are there.
  CZvImage sized;
  sized.width = file.width;
  sized.height = file.height;
  sized.bytesPerPixel = 3;
  sized.sourcePixels = sized.AllocBuffer();
  if (!file.ReadRows(0, file.height, sized.sourcePixels)) return false;
  sized.overPixels = sized.AllocBuffer();
  const int stride = sized.Stride();
  for (int y = 0; y < sized.height; ++y)
    std::memset(sized.overPixels + std::size_t(stride) * y, 255, std::size_t(sized.width) * 3);
  sized.FillMask(128);

  // A result of another size would no longer fit the picture.
  if (!file.SizeIs(width, height)) FreeBuffer(resultPixels);
  width = file.width;
  height = file.height;
  bytesPerPixel = 3;
  std::swap(sourcePixels, sized.sourcePixels);
  std::swap(overPixels, sized.overPixels);
  std::swap(maskPixels, sized.maskPixels);
  maskChanged = 1;
  return true;
}

bool CZvImage::LoadOverlayBmp(const char* path) {
  BmpFile file;
  const bool opened = file.Open(path);
  if (opened && !file.SizeIs(width, height)) {
    ShowMessage(kSizeDiffers);
    return false;
  }
  OwnedBuffer overlay;
  if (opened && file.Readable()) overlay = ReadPicture(file, *this, [] {});
  if (!overlay) {
    ShowMessage(kNotOpened);
    return false;
  }
  const bool compose = maskPixels && sourcePixels;
  if (compose && !resultPixels) resultPixels = AllocBuffer();
  FreeBuffer(overPixels);
  overPixels = overlay.release();
  if (compose) Compose();
  return true;
}

bool CZvImage::LoadMaskBmp(const char* path) {
  OwnedBuffer mask = ReadMaskFile(path, *this, height);
  if (!mask) return false;
  FreeBuffer(maskPixels);
  maskPixels = mask.release();
  return true;
}

bool CZvImage::OpenMask(const char* path, bool minimum) {
  if (!maskPixels) return false;
  // One step a row to read the file and one a row to combine it.
  const OwnedBuffer other = ReadMaskFile(path, *this, 2 * height);
  if (!other) return false;
  const int stride = Stride();
  for (int y = 0; y < height; ++y) {
    zv::RowStep step;
    BYTE* m = maskPixels + std::size_t(stride) * y;
    const BYTE* o = other.get() + std::size_t(stride) * y;
    for (int b = 0; b < stride; ++b) m[b] = minimum ? std::min(m[b], o[b]) : std::max(m[b], o[b]);
  }
  return true;
}
