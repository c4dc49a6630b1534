// Builds JPEG files for the reader tests: a pattern saved by the codec layer,
// then altered byte by byte (the size its frame header claims, the number of
// scans a progressive file holds); and patterns coded by libjpeg itself in
// the ways other programs write files (scans of one component, restart
// markers, arithmetic coding).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "image/ik5_internal.h"

namespace jpegtest {

// A w × h pattern saved as a JPEG of quality 90 (progressive when asked).
inline QByteArray Saved(int w, int h, bool progressive) {
  IK5HANDLE handle = IK5CreateImage(w, h, 24, 0, 0, 0, 0, "", "", "");
  ik5::Packed p;
  if (!ik5::Open(handle, p)) return QByteArray();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) p.Row(y)[3 * x + c] = static_cast<unsigned char>(x * 5 + y * 3 + c * 70);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("saved.jpg"));
  const int saved = IK5JpegFileSave(QFile::encodeName(path).constData(), handle, progressive ? 1 : 0, 90, 0, "", 0,
                                    "", "", "");
  IK5FreeMemory(handle);
  QFile file(path);
  if (!saved || !file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// The file with its frame header (baseline or progressive) claiming width × height.
inline QByteArray ClaimingSize(QByteArray jpeg, int width, int height) {
  qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  if (sof < 0) sof = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
  if (sof < 0) return QByteArray();
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width);
  return jpeg;
}

// Start-of-scan markers in the file (the coded data never holds one).
inline int ScanCount(const QByteArray& jpeg) { return int(jpeg.count(QByteArray("\xFF\xDA", 2))); }

// A progressive file whose first scan (its header and its coded data) is
// repeated right after itself until the file holds `scans` scans. Every
// repeat decodes as the first did, so the picture stays the same.
inline QByteArray WithScans(const QByteArray& jpeg, int scans) {
  const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  if (sos < 0) return QByteArray();
  qsizetype end = sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
  // The coded data ends at the next marker: 0xFF not followed by a stuffed
  // zero or a restart number.
  while (end + 1 < jpeg.size() &&
         !(uchar(jpeg[end]) == 0xFF && jpeg[end + 1] != 0 && (uchar(jpeg[end + 1]) < 0xD0 || uchar(jpeg[end + 1]) > 0xD7)))
    ++end;
  const QByteArray scan = jpeg.mid(sos, end - sos);
  return jpeg.left(end) + scan.repeated(scans - ScanCount(jpeg)) + jpeg.mid(end);
}

// How libjpeg codes a picture for Encoded.
enum class Coding {
  kBaseline,          // one interleaved scan
  kProgressive,       // libjpeg's usual progression: ten scans down to the last bit
  kScanPerComponent,  // sequential, one scan for each of the three components
  kRestarts,          // one interleaved scan with a restart marker after every MCU row
  kArithmetic,        // one interleaved scan, arithmetic-coded
};

namespace detail {
struct EncodeErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};
[[noreturn]] inline void EncodeFailed(j_common_ptr info) {
  std::longjmp(reinterpret_cast<EncodeErrors*>(info->err)->jump, 1);
}
}  // namespace detail

// A w × h picture of quality 85 in 4:2:0 (two luma blocks each way to an
// MCU), coded as asked. Its pattern (gradients under a fixed noise) gives
// every frequency band something to carry, so every scan of a progressive
// file holds data. Empty when libjpeg cannot code it so.
inline QByteArray Encoded(int w, int h, Coding coding) {
  jpeg_compress_struct info;
  detail::EncodeErrors err;
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = detail::EncodeFailed;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<unsigned char> rows(std::size_t(w) * 3 * std::size_t(h));
  unsigned seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        seed = seed * 1103515245u + 12345u;
        const int noise = int((seed >> 16) % 64) - 32;
        const int v = (x * 4 * (c + 1) + y * 3 * (3 - c)) % 200 + 28 + noise;
        rows[(std::size_t(y) * w + x) * 3 + c] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
  static const jpeg_scan_info kScanPerComponent[] = {
      {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return QByteArray();
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  switch (coding) {
    case Coding::kBaseline: break;
    case Coding::kProgressive: jpeg_simple_progression(&info); break;
    case Coding::kScanPerComponent:
      info.scan_info = kScanPerComponent;
      info.num_scans = 3;
      break;
    case Coding::kRestarts: info.restart_in_rows = 1; break;
    case Coding::kArithmetic: info.arith_code = TRUE; break;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &rows[std::size_t(info.next_scanline) * w * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray file(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return file;
}

// Where each scan of the file starts (its start-of-scan marker), in order.
inline std::vector<qsizetype> ScanStarts(const QByteArray& jpeg) {
  std::vector<qsizetype> starts;
  const QByteArray sos("\xFF\xDA", 2);
  for (qsizetype at = jpeg.indexOf(sos); at >= 0; at = jpeg.indexOf(sos, at + 2)) starts.push_back(at);
  return starts;
}

// Where the coded data of the scan that starts at sos begins.
inline qsizetype ScanData(const QByteArray& jpeg, qsizetype sos) {
  return sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
}

// The file without its end marker, as some cameras and programs write it.
inline QByteArray WithoutEndMarker(const QByteArray& jpeg) {
  return jpeg.endsWith(QByteArray("\xFF\xD9", 2)) ? jpeg.chopped(2) : QByteArray();
}

// The file stopped short, without its end marker, as a lost connection or a
// full card leaves it: a file of one scan halfway through its coded data
// (rows missing), a file of several scans right before its last scan.
inline QByteArray CutShort(const QByteArray& jpeg) {
  const std::vector<qsizetype> scans = ScanStarts(jpeg);
  if (scans.empty()) return QByteArray();
  if (scans.size() > 1) return jpeg.left(scans.back());
  const qsizetype data = ScanData(jpeg, scans[0]);
  return jpeg.left(data + (jpeg.size() - 2 - data) / 2);
}

}  // namespace jpegtest
