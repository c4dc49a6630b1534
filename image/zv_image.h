// CZvImage: the one picture type of the program. A picture holds up to four
// 24-bit buffers of one size (result, source, overlay, mask), laid out as
// bottom-up rows of blue, green, red bytes, each row padded to 4 bytes.
//
// The members are public on purpose: the document, the views and the builds
// read and write them directly. The routines are split over several source
// files by family; each family has its section below.
#pragma once

#include <cstddef>
#include <memory>

#include "image/ik5.h"
#include "platform/win_types.h"

class QPainter;
namespace zv {
class PolygonRegion;
}

class CZvImage {
 public:
  // ---- buffers and block arrays (zv_image_buffers.cpp) -------------------
  BYTE* resultPixels = nullptr;
  BYTE* sourcePixels = nullptr;
  double* blockMeanR = nullptr;
  double* blockMeanG = nullptr;
  double* blockMeanB = nullptr;
  double* blockHue = nullptr;
  double* blockSaturation = nullptr;
  double* blockBrightness = nullptr;
  IK5HANDLE dibHandle = nullptr;
  BYTE maskChanged = 0;
  BYTE overChanged = 0;
  BYTE* overPixels = nullptr;
  BYTE* maskPixels = nullptr;
  int width = 0;
  int height = 0;
  short bytesPerPixel = 0;

  CZvImage();
  // A solid picture: the SOURCE buffer filled with the colour; no result yet.
  CZvImage(int width, int height, BYTE red, BYTE green, BYTE blue);
  virtual ~CZvImage();
  CZvImage(const CZvImage&) = delete;
  CZvImage& operator=(const CZvImage&) = delete;

  void Init();

  // True when a picture of width × height stays inside the limits every
  // buffer is held to: sides of 1 to 65535 pixels, at most 1 GiB a buffer.
  static bool SizeAllowed(long long width, long long height);
  // Row length in bytes: 3 × width rounded up to a multiple of 4.
  static int StrideFor(int width) { return (3 * width + 3) & ~3; }
  int Stride() const { return StrideFor(width); }
  // stride × height, the size of every buffer of this picture.
  std::size_t BufferSize() const;
  // A zero-filled buffer of BufferSize() bytes (free with FreeBuffer). Never
  // null: memory that cannot be had throws std::bad_alloc (image/picture_memory.h).
  BYTE* AllocBuffer() const;
  static BYTE* AllocBuffer(std::size_t size);
  static void FreeBuffer(BYTE*& buffer);
  // A buffer held until it goes out of scope or the picture takes it with
  // release(): scratch, or a new buffer made before the old one is given up.
  struct BufferFree {
    void operator()(BYTE* buffer) const { FreeBuffer(buffer); }
  };
  using OwnedBuffer = std::unique_ptr<BYTE[], BufferFree>;
  OwnedBuffer NewBuffer() const { return OwnedBuffer(AllocBuffer()); }
  static OwnedBuffer NewBuffer(std::size_t size) { return OwnedBuffer(AllocBuffer(size)); }
  // Frees the six block arrays.
  void FreeBlockArrays();
  // Releases the packed picture of the codec layer, if any.
  void FreeDib();

  // Composition: result = (source × (255 − mask) + overlay × mask) / 255 per byte.
  void Compose();
  // Composes when a change flag is set and source, overlay and mask exist;
  // then clears both flags. Used before every drawing of the result.
  void RecomposeIfChanged();

  void CopyResultToSource();
  BYTE* CopySourceToResult();
  void CopySourceToOverlay();
  void CopyOverlayToSource();
  void CopyOverlayToResult();
  void CopyResultToOverlay();
  void CopyResultToMask();

  void FreeSource();
  void FreeOverlay();
  void FreeMask();
  bool IsSourceEmpty() const { return sourcePixels == nullptr; }
  bool IsOverlayEmpty() const { return overPixels == nullptr; }
  bool IsMaskEmpty() const { return maskPixels == nullptr; }

  void FillResult(int red, int green, int blue);
  void FillSource(BYTE blue, BYTE green, BYTE red);
  void FillColor(COLORREF color);
  void LightenIntoOverlay();
  CRect& GetImageRect(CRect& rect) const;

  // ---- snapshot files (zv_image_snapshot.cpp) ----------------------------
  // Each returns false when the file cannot be written or read; a file that
  // is short, too long or has an impossible header leaves the picture unchanged.
  bool SaveSnapshot(const char* path);
  bool LoadSnapshot(const char* path);
  // Reads a snapshot back into the result of a picture whose result is
  // spoilt anyway (a command that failed): into the result's own buffer when
  // it has the file's size, so that nothing need be allocated. Sets width and
  // height and leaves the other buffers alone. False when the file cannot be
  // read whole (the result may then hold part of it).
  bool RestoreSnapshot(const char* path);
  bool LoadSnapshotToSource(const char* path);
  static int ReadSnapshotWidth(const char* path);   // -1 when unreadable
  static int ReadSnapshotHeight(const char* path);  // -1 when unreadable
  bool SaveSourceRows(const char* path);
  bool LoadSourceRows(const char* path);
  static void RemoveFile(const char* path);

  // ---- drawing (zv_image_draw.cpp) ---------------------------------------
  // Each draws through an off-screen image; an absent buffer draws nothing.
  // The zoomed draws put the picture's top-left corner at (0, 0) of dc, size
  // trunc(zoom × width) × trunc(zoom × height), each device pixel showing
  // the buffer pixel at trunc(position / zoom) (rows counted from the
  // bottom). paintRect, when given, is the part of dc (same coordinates)
  // that needs painting: only that part is built and drawn, with the same
  // pixels as a full draw. DrawResult, DrawRegion and PaintRect recompose
  // first when the mask or overlay changed.
  void DrawResult(QPainter& dc, float zoom, const CRect* paintRect = nullptr);
  void DrawSource(QPainter& dc, float zoom, const CRect* paintRect = nullptr);
  void DrawOverlay(QPainter& dc, float zoom, const CRect* paintRect = nullptr);
  void DrawMask(QPainter& dc, float zoom, const CRect* paintRect = nullptr);
  void DrawRegion(QPainter& dc, int left, int top, int right, int bottom);
  void PaintRect(QPainter& dc, CRect rect);

  // ---- picture files (zv_image_files.cpp, zv_image_bmp.cpp) --------------
  // Loads replace the result only when the whole file was read; on failure
  // the picture is left empty (width = height = 0, no buffers), and
  // IK5LastLoadFailure() tells why (a file not read, too large, or no memory
  // for it). A load that changes the size frees the source, overlay and mask
  // of the old size.
  bool LoadFile(const char* path);
  int LoadFileScaled(const char* path, int width, int height);  // 1 or 0
  bool SaveJpeg(const char* path);
  // format: 0 JPEG, 1 BMP, 2 PNG, 3 TIFF; asks for the format's options first.
  // false when cancelled, for another format, without the buffer, or when
  // writing fails (an existing file is then left as it was).
  bool SaveImageFile(const char* path, int format);
  bool SaveMaskFile(const char* path, int format);
  // The program's own BMP reader: uncompressed, bottom-up 8-bit (palette) or
  // 24-bit files of a size SizeAllowed takes. LoadBmp takes 24-bit files only.
  // The overlay and mask readers refuse a size other than the picture's with
  // message 61449; the mask readers refuse any other unreadable or
  // unsupported file with message 61450, the overlay reader with 61447. Each
  // answers false when nothing was loaded, and leaves the picture as it was
  // when it refuses a file or when its memory cannot be had (std::bad_alloc
  // goes on to the caller).
  bool LoadBmp(const char* path);
  bool LoadOverlayBmp(const char* path);
  bool LoadMaskBmp(const char* path);
  bool OpenMask(const char* path, bool minimum);

  // ---- masks (zv_image_mask.cpp) -----------------------------------------
  // Each writes its grey into all three bytes of a pixel and sets
  // maskChanged; a new mask replaces the old buffer. Points are (column,
  // buffer row); regions are in screen coordinates (y from the top).
  // None of them steps the progress bar or pumps.
  void FillMask(BYTE grey);
  void InvertMask();
  void MaskRampRows(int row1, int row2, BYTE grey1, BYTE grey2);
  void MaskRampColumns(int col1, int col2, BYTE grey1, BYTE grey2);
  void MaskLinearGradient(int x1, int y1, int x2, int y2, BYTE grey1, BYTE grey2);
  void MaskCircularGradient(int x1, int y1, int x2, int y2, BYTE grey1, BYTE grey2);
  void MergeMaskCircularGradient(int x1, int y1, int x2, int y2, BYTE grey1, BYTE grey2);
  // 0 inside the region, 255 outside; the merging form keeps the smaller byte.
  void MaskFromRegion(const zv::PolygonRegion& region);
  void MergeMaskFromRegion(const zv::PolygonRegion& region);

  // ---- resizing, turning and flipping (zv_image_geometry.cpp) ------------
  // All read the source and write the result. The editor's mirrorings and
  // rotations expect the caller to have copied the result to the source; the
  // background turns and the mosaic resamplings copy it themselves. Size
  // changes reallocate the result; the source keeps the old size.
  void FlipVertical();
  void FlipHorizontal();
  void FlipBoth();
  void Rotate90Clockwise();
  void Rotate90Counterclockwise();
  void Rotate180();
  void TurnRight90();
  void TurnLeft90();
  void Turn180();
  // Resamplings (zv_image_resize.cpp). A new size below 1 leaves the picture as it is.
  void ResizeNearest(int newWidth, int newHeight);
  void ResizeBilinear(int newWidth, int newHeight);
  // Averages the source pixels each new pixel covers, leaving out those of
  // exactly the colour ignored; kNoIgnoredColor leaves none out.
  static constexpr COLORREF kNoIgnoredColor = 0xFFFFFFFF;
  void ShrinkSmooth(int newWidth, int newHeight, COLORREF ignored);
  void ReduceAverage(int newWidth, int newHeight);
  void ScaleBilinear(int newWidth, int newHeight);

  // ---- convolution and unsharp mask (zv_image_convolve.cpp) --------------
  // kernel: size × size weights, row-major, size odd; kernel row 0 weighs the
  // lowest buffer row of the window. Cells outside the picture read the pixel
  // mirrored about the edge. An even or non-positive size, a null kernel or a
  // zero divisor leaves every buffer as it is.
  void Convolve(const short* kernel, int size, int divisor);
  // In place on the overlay: later windows read values already rewritten.
  void ConvolveOverlay(const short* kernel, int size, int divisor);
  // result = (1 + amount) × source − amount × (filtered source).
  void UnsharpMask(const short* kernel, int size, int divisor, float amount);

  // ---- block statistics and colour matching (zv_image_blocks.cpp) --------
  void ComputeBlockStats(int n);
  static double CalcHue(double red, double green, double blue);
  static double CalcSaturation(double red, double green, double blue);
  static double CalcBrightness(double red, double green, double blue);
  void ShiftTowardColor(COLORREF target, int strength);
  void MapChannelLevels(float outLow, float outHigh, float inLow, float inHigh, int channel, int strength);
  // ---- tone, colour and print effects (effects/tone/) -------------------
  // Each family's declarations live beside its routines and are included
  // here, inside the class.
#include "effects/tone/colour_corrections.inc"
#include "effects/tone/overlay_colour.inc"
#include "effects/tone/print_effects.inc"
#include "effects/tone/metal_tone.inc"
#include "effects/tone/blinds.inc"
#include "effects/tone/edges.inc"
#include "effects/tone/colour_filter_patterns.inc"
#include "effects/tone/reduced_image.inc"
#include "effects/tone/gradients.inc"
#include "effects/tone/fade_outs.inc"
#include "effects/tone/colour_filters.inc"
#include "effects/tone/soft_light.inc"
#include "effects/tone/gaussian_blur.inc"
#include "effects/tone/hexagon_hue.inc"
#include "effects/tone/noise.inc"
#include "effects/tone/shake_max_min.inc"
#include "effects/tone/inverted_convolution.inc"

  // ---- cell, texture and distortion effects (effects/cell/) -------------
#include "effects/cell/bead_circle.inc"
#include "effects/cell/crystal.inc"
#include "effects/cell/rank_filter.inc"
#include "effects/cell/glass.inc"
#include "effects/cell/polygon_mosaic.inc"
#include "effects/cell/weave.inc"
#include "effects/cell/chocolate_cylinder.inc"
#include "effects/cell/light_diffusion.inc"
#include "effects/cell/light_source.inc"
#include "effects/cell/lattice.inc"
#include "effects/cell/roll.inc"
#include "effects/cell/half_flip.inc"
#include "effects/cell/button_frame.inc"
#include "effects/cell/illustration.inc"
#include "effects/cell/spray.inc"
#include "effects/cell/sand.inc"
#include "effects/cell/oil_painting.inc"
#include "effects/cell/piles.inc"
#include "effects/cell/cut_glass.inc"
};

namespace zv {
// Truncates toward zero and clamps to 0..255; NaN gives 0.
inline int ClampByte(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return int(v);
}
inline int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// Truncates a double toward zero into an int, clamping out-of-range values and NaN (0).
inline int TruncToInt(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}
}  // namespace zv
