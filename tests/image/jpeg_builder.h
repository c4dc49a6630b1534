// Builds JPEG files for the reader tests: a pattern saved by the codec layer,
// then altered byte by byte (the size its frame header claims, the number of
// scans a progressive file holds).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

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

}  // namespace jpegtest
