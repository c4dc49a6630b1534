// Writes the damaged picture files the fuzz harnesses run over in the suite
// (tests/fixtures/damaged): JPEG, PNG, BMP and TIFF files cut short, filled
// with noise, claiming sizes past the limits or holding fields no reader
// should trust, a few files of no known format, and one sound file of each
// format. The JPEG, PNG and TIFF files start as small pictures saved by the
// codec layer; the BMP files are built byte by byte.
//
//   make_damaged_fixtures <folder>
//
// The files are kept in the repository, so this is run only to change them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "image/ik5_internal.h"

namespace {

// Writes the damaged picture files into one folder, and main calls the steps in this order: JPEG,
// PNG, BMP, TIFF, then files of no known format. Saved asks the codec layer for small pattern
// pictures, which are then cut, filled with noise or patched. BuildBmp builds BMP files from a
// layout instead. The patch helpers take the file by value and return the changed copy, so each
// damage starts from the same clean file. Each file goes through Write, which stores it under
// g_folder and counts it in g_written for the closing summary.
QString g_folder;
// Counts only files written in full, because Write ends the program on any failure before
// counting.
int g_written = 0;

// Truncate makes a rerun overwrite files left by an earlier run. A short write counts as a
// failure, so the run stops with status 1 at the first file it cannot store whole.
void Write(const char* name, const QByteArray& bytes) {
  QFile file(g_folder + QLatin1Char('/') + QLatin1String(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    std::exit(1);
  }
  ++g_written;
}

// ---- whole files -----------------------------------------------------------

enum class Kind { Jpeg, JpegProgressive, Png, PngInterlaced, Tiff, TiffPackBits };

// A w × h picture of a pattern saved in one of the codec layer's formats.
QByteArray Saved(Kind kind, int w, int h) {
  // The pattern puts every channel at (x·37 + y·59 + c·101) mod 256, so neighbouring pixels differ
  // and the compressed data is not trivial.
  IK5HANDLE handle = IK5CreateImage(w, h, 24, 0, 0, 0, 0, "", "", "");
  ik5::Packed p;
  if (!ik5::Open(handle, p)) std::exit(1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) p.Row(y)[3 * x + c] = static_cast<unsigned char>(x * 37 + y * 59 + c * 101);
  // The temporary folder holds the saved file only until this function returns; file is declared
  // after dir, so it is closed before the folder is removed.
  QTemporaryDir dir;
  const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("saved")));
  const char* path = name.constData();
  int saved = 0;
  // The two kinds of each format differ only in the flag passed to the save call, so plain and
  // progressive, interlaced or PackBits files hold the same pattern.
  switch (kind) {
    case Kind::Jpeg: saved = IK5JpegFileSave(path, handle, 0, 90, 0, "", 0, "", "", ""); break;
    case Kind::JpegProgressive: saved = IK5JpegFileSave(path, handle, 1, 90, 0, "", 0, "", "", ""); break;
    case Kind::Png: saved = IK5PngFileSave(path, handle, 0, 0, 0, 0, 0, "", 0, "", "", ""); break;
    case Kind::PngInterlaced: saved = IK5PngFileSave(path, handle, 1, 0, 0, 0, 0, "", 0, "", "", ""); break;
    case Kind::Tiff: saved = IK5TiffFileSave(path, handle, 0, 0, 0, "", 0, "", "", ""); break;
    case Kind::TiffPackBits: saved = IK5TiffFileSave(path, handle, 5, 0, 0, "", 0, "", "", ""); break;
  }
  IK5FreeMemory(handle);
  QFile file(QFile::decodeName(name));
  // A failed save or read ends the program, because every later patch assumes a real file of that
  // format.
  if (!saved || !file.open(QIODevice::ReadOnly)) std::exit(1);
  return file.readAll();
}

// The first `keep` bytes followed by `count` bytes of noise.
QByteArray Noise(const QByteArray& file, int keep, int count, unsigned seed) {
  // std::mt19937 gives the same sequence for a seed on every platform, so regenerated noise files
  // match the ones kept in the repository.
  std::mt19937 random(seed);
  QByteArray out = file.left(keep);
  for (int i = 0; i < count; ++i) out.append(char(random() & 0xFF));
  return out;
}

// Every `step`-th byte from `from` on inverted.
QByteArray Flipped(QByteArray file, qsizetype from, int step) {
  for (qsizetype i = from; i < file.size(); i += step) file[i] = char(~file[i]);
  return file;
}

// Writes the low `bytes` bytes of v, least significant first. at + bytes must lie inside b, since
// nothing here grows the array.
void PutLE(QByteArray& b, qsizetype at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// Same as PutLE but most significant first, as JPEG and PNG fields are stored.
void PutBE(QByteArray& b, qsizetype at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * (bytes - 1 - i))) & 0xFF);
}
std::uint32_t GetLE(const QByteArray& b, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  // Builds the value from the last byte down. For example, bytes 34 12 with bytes = 2 give 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
  return v;
}
std::uint32_t GetBE(const QByteArray& b, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | std::uint8_t(b[at + i]);
  return v;
}

// ---- JPEG ------------------------------------------------------------------

// Where a marker starts (0xFF and its code), or -1.
qsizetype Marker(const QByteArray& jpeg, int code) {
  // A JPEG marker is 0xFF followed by its code. indexOf returns the first match, so this relies on
  // the header segments coming before any coded data.
  QByteArray marker(2, '\xFF');
  marker[1] = char(code);
  return jpeg.indexOf(marker);
}

qsizetype FrameHeader(const QByteArray& jpeg) {
  // Baseline files carry SOF0 (0xC0) and progressive ones carry SOF2 (0xC2). The field offsets
  // after it are the same in both.
  const qsizetype sof = Marker(jpeg, 0xC0);
  return sof >= 0 ? sof : Marker(jpeg, 0xC2);
}

QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
  const qsizetype sof = FrameHeader(jpeg);
  // After the marker come the 2-byte length (at +2), the precision (+4), the height (+5), the
  // width (+7), the component count (+9), then per component its id (+10) and sampling factors
  // (+11). The WithSegmentByte calls in Jpegs use the same offsets.
  PutBE(jpeg, sof + 5, std::uint32_t(height), 2);
  PutBE(jpeg, sof + 7, std::uint32_t(width), 2);
  return jpeg;
}

// Where the coded data of the first scan starts.
qsizetype FirstScanData(const QByteArray& jpeg) {
  const qsizetype sos = Marker(jpeg, 0xDA);
  // The scan header's length counts its own two bytes but not the marker, hence sos + 2 + length.
  return sos + 2 + qsizetype(GetBE(jpeg, sos + 2, 2));
}

// The file up to `keep` bytes into its first scan's data, then the end marker.
QByteArray CutFirstScan(const QByteArray& jpeg, qsizetype keep) {
  // The end marker 0xFF 0xD9 closes the file right inside the coded data, so a reader meets a
  // well-formed end before the scan is complete.
  return jpeg.left(FirstScanData(jpeg) + keep) + QByteArray("\xFF\xD9", 2);
}

// A progressive file whose first scan is repeated until it holds `scans`.
QByteArray WithScans(const QByteArray& jpeg, int scans) {
  const qsizetype sos = Marker(jpeg, 0xDA);
  qsizetype end = FirstScanData(jpeg);
  // The coded data ends at a marker: 0xFF not followed by a stuffed zero or
  // a restart number.
  while (end + 1 < jpeg.size() && !(std::uint8_t(jpeg[end]) == 0xFF && jpeg[end + 1] != 0 &&
                                    (std::uint8_t(jpeg[end + 1]) < 0xD0 || std::uint8_t(jpeg[end + 1]) > 0xD7)))
    ++end;
  // present counts every scan already in the file, so inserting scans − present copies leaves
  // exactly `scans` scans.
  const int present = int(jpeg.count(QByteArray("\xFF\xDA", 2)));
  // Each copy is the first scan's header plus its coded data, inserted right after the original
  // first scan.
  return jpeg.left(end) + jpeg.mid(sos, end - sos).repeated(scans - present) + jpeg.mid(end);
}

// One byte of a segment changed: `offset` counts from the segment's marker.
QByteArray WithSegmentByte(QByteArray jpeg, int code, int offset, int value) {
  // The marker is expected to exist; offset 1 is the marker's own code byte, so changing it turns
  // the segment into another kind.
  const qsizetype at = Marker(jpeg, code);
  jpeg[at + offset] = char(value);
  return jpeg;
}

void Jpegs() {
  const QByteArray base = Saved(Kind::Jpeg, 16, 12);
  const QByteArray prog = Saved(Kind::JpegProgressive, 16, 12);
  Write("ok_baseline.jpg", base);
  Write("ok_progressive.jpg", prog);
  Write("jpeg_cut_in_half.jpg", base.left(base.size() / 2));
  Write("jpeg_cut_after_40_bytes.jpg", base.left(40));
  Write("jpeg_start_marker_only.jpg", base.left(2));
  Write("jpeg_no_end_marker.jpg", base.left(base.size() - 2));
  Write("jpeg_progressive_cut_in_half.jpg", prog.left(prog.size() / 2));
  Write("jpeg_signature_then_noise.jpg", Noise(base, 8, 600, 1));
  Write("jpeg_scan_data_flipped.jpg", Flipped(base, FirstScanData(base) + 5, 7));
  Write("jpeg_progressive_scan_data_flipped.jpg", Flipped(prog, FirstScanData(prog) + 3, 5));
  Write("jpeg_scan_cut_by_end_marker.jpg", CutFirstScan(base, 40));
  Write("jpeg_progressive_scan_cut_by_end_marker.jpg", CutFirstScan(prog, 10));
  // 65535 is the largest size the frame header's 16-bit fields can hold.
  Write("jpeg_claims_65535x65535.jpg", WithFrameSize(base, 65535, 65535));
  Write("jpeg_claims_zero_width.jpg", WithFrameSize(base, 0, 12));
  // A few hundred bytes claiming 8000 × 8000 pixels (192 MB of rows).
  Write("jpeg_small_file_claims_8000x8000.jpg", WithFrameSize(CutFirstScan(base, 20), 8000, 8000));
  // Rows that fit the limits, but not the coefficients a progressive file needs.
  Write("jpeg_progressive_claims_12000x12000.jpg", WithFrameSize(CutFirstScan(prog, 20), 12000, 12000));
  Write("jpeg_progressive_501_scans.jpg", WithScans(Saved(Kind::JpegProgressive, 8, 8), 501));
  const qsizetype sof = FrameHeader(base);
  // Offset 4 in the frame header is the sample precision.
  Write("jpeg_precision_12.jpg", WithSegmentByte(base, 0xC0, 4, 12));
  Write("jpeg_no_components.jpg", WithSegmentByte(base, 0xC0, 9, 0));
  Write("jpeg_component_sampling_0.jpg", WithSegmentByte(base, 0xC0, 11, 0x00));
  Write("jpeg_component_sampling_15.jpg", WithSegmentByte(base, 0xC0, 11, 0xFF));
  // Offset 2 is the high byte of the frame length, so the segment claims about 32 KB more than the
  // file has.
  Write("jpeg_frame_length_past_end.jpg", WithSegmentByte(base, 0xC0, 2, 0x7F));
  Write("jpeg_arithmetic_frame.jpg", WithSegmentByte(base, 0xC0, 1, 0xC9));
  Write("jpeg_lossless_frame.jpg", WithSegmentByte(base, 0xC0, 1, 0xC3));
  // Offset 4 of the quantisation segment is the byte holding the table's precision and index.
  Write("jpeg_quant_table_index_5.jpg", WithSegmentByte(base, 0xDB, 4, 0x05));
  Write("jpeg_huffman_counts_ff.jpg", [&] {
    QByteArray j = base;
    const qsizetype dht = Marker(j, 0xC4);
    // The 16 counts of codes per length follow the table class byte at offset 4. All 0xFF claims
    // thousands of codes where at most 256 symbols fit.
    for (int i = 0; i < 16; ++i) j[dht + 5 + i] = char(0xFF);
    return j;
  }());
  // In the scan header, offset 4 is the component count, 5 the first component's id and 6 its
  // table selectors.
  Write("jpeg_scan_unknown_component.jpg", WithSegmentByte(base, 0xDA, 5, 0x77));
  Write("jpeg_scan_table_index_7.jpg", WithSegmentByte(base, 0xDA, 6, 0x77));
  // Both length bytes set to 0xFF make APP0 claim 65535 bytes.
  Write("jpeg_app0_length_past_end.jpg", WithSegmentByte(WithSegmentByte(base, 0xE0, 2, 0xFF), 0xE0, 3, 0xFF));
  Write("jpeg_frame_header_twice.jpg",
        base.left(FirstScanData(base)) + base.mid(sof, 2 + GetBE(base, sof + 2, 2)) + base.mid(FirstScanData(base)));
}

// ---- PNG -------------------------------------------------------------------

std::uint32_t Crc(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= std::uint8_t(c);
    // This is the reflected CRC-32 PNG uses. 0u − (crc & 1) is all ones when the low bit is set
    // and zero otherwise, so the polynomial is applied only then, one bit at a time.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// A chunk of the given type and data with its length (or the one claimed)
// and check value.
QByteArray Chunk(const char* type, const QByteArray& data, std::uint32_t claimed = 0) {
  QByteArray chunk(4, '\0');
  // The check value always covers the real data, so only the claimed length is wrong. A claimed
  // value of 0 means the real size, so a chunk cannot be made to claim zero bytes.
  PutBE(chunk, 0, claimed ? claimed : std::uint32_t(data.size()), 4);
  const QByteArray body = QByteArray(type, 4) + data;
  QByteArray crc(4, '\0');
  PutBE(crc, 0, Crc(body), 4);
  return chunk + body + crc;
}

// The header's fields are at 16 (width), 20 (height), 24 (depth), 25 (colour
// type), 28 (interlace); its check value at 29.
QByteArray WithHeaderByte(QByteArray png, int at, int value, bool fixCheck = true) {
  png[at] = char(value);
  // The header chunk's type starts at 12, and mid(12, 17) is the type plus the 13 data bytes the
  // check value covers. With fixCheck the change passes the check and reaches the field's own
  // validation.
  if (fixCheck) PutBE(png, 29, Crc(png.mid(12, 17)), 4);
  return png;
}

QByteArray WithHeaderSize(QByteArray png, std::uint32_t width, std::uint32_t height) {
  PutBE(png, 16, width, 4);
  PutBE(png, 20, height, 4);
  PutBE(png, 29, Crc(png.mid(12, 17)), 4);
  return png;
}

// The image data chunk: where its data starts and how long it is.
struct Span {
  qsizetype at;
  qsizetype size;
};
Span ImageData(const QByteArray& png) {
  const qsizetype type = png.indexOf("IDAT");
  // The chunk length is the 4 bytes before the type, and the data follows the type. This assumes
  // "IDAT" appears first as that chunk's type.
  return {type + 4, qsizetype(GetBE(png, type - 4, 4))};
}

QByteArray WithImageData(const QByteArray& png, const QByteArray& data) {
  const Span idat = ImageData(png);
  // idat.at − 8 is where the old chunk's length starts, and idat.at + size + 4 skips its data and
  // check value, so the new chunk replaces it whole.
  return png.left(idat.at - 8) + Chunk("IDAT", data) + png.mid(idat.at + idat.size + 4);
}

void Pngs() {
  const QByteArray png = Saved(Kind::Png, 16, 12);
  const QByteArray interlaced = Saved(Kind::PngInterlaced, 16, 12);
  const Span idat = ImageData(png);
  const QByteArray data = png.mid(idat.at, idat.size);
  Write("ok.png", png);
  Write("png_signature_only.png", png.left(8));
  // 33 bytes are the 8-byte signature plus the 25-byte header chunk: length, type, 13 data bytes
  // and check value.
  Write("png_header_only.png", png.left(33));
  Write("png_cut_in_half.png", png.left(png.size() / 2));
  Write("png_interlaced_cut_in_half.png", interlaced.left(interlaced.size() / 2));
  // The end chunk has no data, so it is 12 bytes: length, type and check value.
  Write("png_no_end_chunk.png", png.left(png.size() - 12));
  Write("png_signature_then_noise.png", Noise(png, 8, 600, 2));
  // Byte 32 is the last byte of the header's check value; flipping its low bit without fixCheck
  // makes the check fail.
  Write("png_header_check_value_wrong.png", WithHeaderByte(png, 32, png[32] ^ 1, false));
  Write("png_claims_60000x60000.png", WithHeaderSize(png, 60000, 60000));
  Write("png_claims_2147483647_wide.png", WithHeaderSize(png, 0x7FFFFFFF, 1));
  Write("png_claims_zero_width.png", WithHeaderSize(png, 0, 12));
  Write("png_claims_more_rows.png", WithHeaderSize(png, 16, 13));
  Write("png_depth_3.png", WithHeaderByte(png, 24, 3));
  Write("png_depth_16.png", WithHeaderByte(png, 24, 16));
  Write("png_colour_type_5.png", WithHeaderByte(png, 25, 5));
  Write("png_palette_type_without_palette.png", WithHeaderByte(png, 25, 3));
  Write("png_grey_alpha_type.png", WithHeaderByte(png, 25, 4));
  Write("png_interlace_method_2.png", WithHeaderByte(png, 28, 2));
  Write("png_compression_method_1.png", WithHeaderByte(png, 26, 1));
  Write("png_image_data_flipped.png", WithImageData(png, Flipped(data, 2, 3)));
  Write("png_image_data_cut.png", WithImageData(png, data.left(data.size() / 2)));
  Write("png_image_data_empty.png", WithImageData(png, QByteArray()));
  Write("png_image_data_doubled.png", WithImageData(png, data + data));
  // The text chunk holds 26 bytes but claims almost 2 GB, placed right after the header.
  Write("png_text_chunk_claims_2gb.png", png.left(33) + Chunk("tEXt", QByteArray(26, 'a'), 0x7FFFFFF0u));
  Write("png_private_chunk_claims_2gb.png", png.left(33) + Chunk("prVt", QByteArray(26, 'a'), 0x7FFFFFF0u));
  Write("png_image_data_claims_2gb.png", png.left(idat.at - 8) + Chunk("IDAT", data, 0x7FFFFFF0u));
  // The profile chunk has a name, its terminator and compression method 0, then 40 bytes that are
  // not compressed data.
  Write("png_profile_not_compressed.png",
        png.left(33) + Chunk("iCCP", QByteArray("p\0\0", 3) + QByteArray(40, 'x')) + png.mid(33));
  // 900 bytes are 300 entries of three bytes each, more than an 8-bit index can reach.
  Write("png_palette_of_300_entries.png", png.left(33) + Chunk("PLTE", QByteArray(900, '\x40')) + png.mid(33));
}

// ---- BMP -------------------------------------------------------------------

struct Bmp {
  int width = 16;
  int height = 12;  // negative: top-down
  int bits = 24;    // 1, 4, 8, 16, 24 or 32; up to 8 with a grey table
  std::uint32_t compression = 0;
};

// A file of the given layout: 54 bytes of headers, a full grey colour table
// (up to 8 bits), rows of a pattern padded to 4 bytes.
QByteArray BuildBmp(const Bmp& s) {
  // Depths up to 8 get 2^bits table entries. For example, 8 bits give 256 entries, so the rows
  // start at 54 + 1024 = 1078.
  const int entries = s.bits <= 8 ? 1 << s.bits : 0;
  const int rows = s.height < 0 ? -s.height : s.height;
  // Rows are padded to whole 32-bit words. At 16 pixels and 24 bits that is ((384 + 31) / 32) · 4
  // = 48 bytes, and at 13 pixels and 4 bits ((52 + 31) / 32) · 4 = 8.
  const int stride = ((s.width * s.bits + 31) / 32) * 4;
  const int offBits = 54 + 4 * entries;
  QByteArray b(offBits + stride * rows, '\0');
  b[0] = 'B';
  b[1] = 'M';
  // The file header holds the total size at 2 and the rows' start at 10. The 40-byte info header
  // from 14 holds the width (18), height (22), planes (26), depth (28) and compression (30).
  PutLE(b, 2, std::uint32_t(b.size()), 4);
  PutLE(b, 10, std::uint32_t(offBits), 4);
  PutLE(b, 14, 40, 4);
  PutLE(b, 18, std::uint32_t(s.width), 4);
  PutLE(b, 22, std::uint32_t(s.height), 4);
  PutLE(b, 26, 1, 2);
  PutLE(b, 28, std::uint32_t(s.bits), 2);
  PutLE(b, 30, s.compression, 4);
  for (int i = 0; i < entries; ++i) {
    // The table spreads grey evenly from 0 to 255. For 1 bit that gives 0 and 255; for 8 bits
    // entry i is grey i.
    const int grey = i * 255 / (entries - 1);
    PutLE(b, 54 + 4 * i, std::uint32_t(grey << 16 | grey << 8 | grey), 4);
  }
  // The pattern (i · 29) mod 256 fills everything from offBits on, so a table or mask a reader
  // expects there comes from these bytes.
  for (int i = offBits; i < b.size(); ++i) b[i] = char((i * 29) & 0xFF);
  return b;
}

QByteArray WithField(QByteArray b, int at, std::uint32_t v, int bytes = 4) {
  PutLE(b, at, v, bytes);
  return b;
}

void Bmps() {
  const QByteArray b24 = BuildBmp({});
  const QByteArray b8 = BuildBmp({.bits = 8});
  Write("ok_24_bit.bmp", b24);
  Write("ok_8_bit.bmp", b8);
  Write("ok_24_bit_top_down.bmp", BuildBmp({.height = -12}));
  // With bit fields and no colour table, the masks are read from 54, which here is where the rows
  // begin; this sets the first mask and leaves the rest as pattern bytes.
  Write("ok_16_bit_bit_fields.bmp", WithField(BuildBmp({.bits = 16, .compression = 3}), 54, 0xF800));
  Write("bmp_file_header_only.bmp", b24.left(14));
  Write("bmp_headers_only.bmp", b24.left(54));
  Write("bmp_cut_in_half.bmp", b24.left(b24.size() / 2));
  Write("bmp_last_row_short_by_one_byte.bmp", b24.left(b24.size() - 1));
  // 100 bytes of an 1024-byte table are kept, so the file ends inside the table.
  Write("bmp_8_bit_cut_in_colour_table.bmp", b8.left(54 + 100));
  Write("bmp_signature_then_noise.bmp", Noise(b24, 2, 600, 3));
  Write("bmp_signature_only.bmp", QByteArray("BM"));
  Write("bmp_70000_wide.bmp", WithField(b24, 18, 70000));
  Write("bmp_claims_40000x40000.bmp", WithField(WithField(b24, 18, 40000), 22, 40000));
  Write("bmp_claims_4000x3000.bmp", WithField(WithField(b24, 18, 4000), 22, 3000));
  Write("bmp_negative_width.bmp", WithField(b24, 18, std::uint32_t(-16)));
  Write("bmp_zero_height.bmp", WithField(b24, 22, 0));
  // 0x80000000 read as a signed height is the most negative value, which has no positive
  // counterpart.
  Write("bmp_height_most_negative.bmp", WithField(b24, 22, 0x80000000u));
  Write("bmp_8_bit_top_down.bmp", WithField(b8, 22, std::uint32_t(-12)));
  Write("bmp_bits_7.bmp", WithField(b24, 28, 7, 2));
  Write("bmp_bits_0.bmp", WithField(b24, 28, 0, 2));
  Write("bmp_rle8.bmp", WithField(b8, 30, 1));
  Write("bmp_24_bit_bit_fields.bmp", WithField(b24, 30, 3));
  Write("bmp_16_bit_zero_masks.bmp", BuildBmp({.bits = 16, .compression = 3}));
  Write("bmp_32_bit_one_bit_masks.bmp", [] {
    QByteArray b = BuildBmp({.width = 5, .height = 3, .bits = 32, .compression = 3});
    for (int i = 0; i < 3; ++i) PutLE(b, 54 + 4 * i, 0x80000000u >> i, 4);
    return b;
  }());
  // 60 bytes leave 6 after the headers, fewer than the 12 that three masks take.
  Write("bmp_32_bit_bit_fields_file_of_60_bytes.bmp", WithField(WithField(b24.left(60), 28, 32, 2), 30, 3));
  Write("bmp_rows_start_past_end.bmp", WithField(b24, 10, 0x7FFFFFF0u));
  Write("bmp_rows_start_in_headers.bmp", WithField(b8, 10, 20));
  Write("bmp_info_header_12.bmp", WithField(b24, 14, 12));
  Write("bmp_info_header_past_end.bmp", WithField(b8, 14, 0xFFFFFFF0u));
  // Offset 46 is the count of colours used, here far more than a table of 256 entries.
  Write("bmp_8_bit_colours_used_huge.bmp", WithField(b8, 46, 0x7FFFFFFFu));
  Write("bmp_8_bit_two_colours_used.bmp", WithField(b8, 46, 2));
  Write("bmp_1_bit.bmp", BuildBmp({.width = 13, .height = 7, .bits = 1}));
  // With 13 pixels at 4 bits, the 16-entry table runs from 54 to 118, so cutting to 100 bytes ends
  // the file inside the table.
  Write("bmp_4_bit_cut.bmp", BuildBmp({.width = 13, .height = 7, .bits = 4}).left(100));
}

// ---- TIFF ------------------------------------------------------------------

// Sets every value of the first directory's entries of `tag` (SHORT or LONG,
// in the entry or where it points) in a little-endian file.
QByteArray WithTag(QByteArray tiff, int tag, std::uint32_t value) {
  // The first directory's offset is at 4; the directory starts with a 2-byte entry count, and each
  // entry is 12 bytes: tag, type, count, then value or offset.
  const qsizetype ifd = GetLE(tiff, 4, 4);
  const std::uint32_t count = GetLE(tiff, ifd, 2);
  for (std::uint32_t e = 0; e < count; ++e) {
    const qsizetype entry = ifd + 2 + 12 * qsizetype(e);
    if (int(GetLE(tiff, entry, 2)) != tag) continue;
    // Type 3 is SHORT at 2 bytes; every other type is treated as 4 bytes, and PutLE keeps only the
    // low `size` bytes of value.
    const int size = GetLE(tiff, entry + 2, 2) == 3 ? 2 : 4;
    const std::uint32_t n = GetLE(tiff, entry + 4, 4);
    // Values that fit in 4 bytes sit in the entry itself; longer ones sit where the entry's last
    // field points.
    const qsizetype at = n * size <= 4 ? entry + 8 : qsizetype(GetLE(tiff, entry + 8, 4));
    // The bound keeps every write inside the file, even when a count or offset points past its
    // end.
    for (std::uint32_t i = 0; i < n && at + (i + 1) * size <= tiff.size(); ++i) PutLE(tiff, at + i * size, value, size);
  }
  return tiff;
}

// Where the first directory's link to the next one is.
qsizetype NextDirectoryLink(const QByteArray& tiff) {
  const qsizetype ifd = GetLE(tiff, 4, 4);
  // The link follows the entry count and all its 12-byte entries.
  return ifd + 2 + 12 * qsizetype(GetLE(tiff, ifd, 2));
}

void Tiffs() {
  const QByteArray tiff = Saved(Kind::Tiff, 16, 12);
  const QByteArray packed = Saved(Kind::TiffPackBits, 16, 12);
  // WithTag, NextDirectoryLink and GetLE read little-endian fields, so a big-endian save would be
  // patched at wrong values.
  if (tiff.left(4) != QByteArray("II*\0", 4)) {
    std::fprintf(stderr, "the TIFF files are expected little-endian\n");
    std::exit(1);
  }
  const qsizetype ifd = GetLE(tiff, 4, 4);
  Write("ok.tif", tiff);
  Write("ok_packbits.tif", packed);
  Write("tiff_header_only.tif", tiff.left(8));
  Write("tiff_cut_in_half.tif", tiff.left(tiff.size() / 2));
  Write("tiff_cut_in_directory.tif", tiff.left(ifd + 20));
  // The cut ends 10 bytes before where the first directory would start, so the header points past
  // the end of the file.
  Write("tiff_packbits_cut_before_directory.tif", packed.left(GetLE(packed, 4, 4) - 10));
  Write("tiff_signature_then_noise.tif", Noise(tiff, 4, 600, 4));
  // Only the byte-order mark changes, so every field that follows is read with its bytes swapped.
  Write("tiff_big_endian_mark.tif", QByteArray("MM") + tiff.mid(2));
  Write("tiff_bigtiff_version.tif", WithField(tiff, 2, 43, 2));
  Write("tiff_directory_past_end.tif", WithField(tiff, 4, 0xFFFFFF00u));
  Write("tiff_directory_at_0.tif", WithField(tiff, 4, 0));
  Write("tiff_directory_entries_65535.tif", WithField(tiff, int(ifd), 0xFFFF, 2));
  // The next-directory link points back to the same directory, forming a loop.
  Write("tiff_directory_links_to_itself.tif", WithField(tiff, int(NextDirectoryLink(tiff)), std::uint32_t(ifd)));
  Write("tiff_claims_60000x60000.tif", WithTag(WithTag(tiff, 256, 60000), 257, 60000));
  Write("tiff_claims_zero_width.tif", WithTag(tiff, 256, 0));
  Write("tiff_claims_more_rows.tif", WithTag(tiff, 257, 13));
  Write("tiff_bits_per_sample_3.tif", WithTag(tiff, 258, 3));
  Write("tiff_bits_per_sample_16.tif", WithTag(tiff, 258, 16));
  Write("tiff_compression_unknown.tif", WithTag(tiff, 259, 0x7FFF));
  Write("tiff_compression_lzw_on_raw_rows.tif", WithTag(tiff, 259, 5));
  Write("tiff_compression_deflate_on_raw_rows.tif", WithTag(tiff, 259, 8));
  Write("tiff_compression_jpeg_on_raw_rows.tif", WithTag(tiff, 259, 7));
  Write("tiff_packbits_data_flipped.tif",
        Flipped(packed, 9, 4).left(GetLE(packed, 4, 4)) + packed.mid(GetLE(packed, 4, 4)));
  Write("tiff_palette_without_colour_map.tif", WithTag(tiff, 262, 3));
  Write("tiff_one_sample_per_pixel.tif", WithTag(tiff, 277, 1));
  Write("tiff_strip_past_end.tif", WithTag(tiff, 273, 0x7FFFFFF0u));
  Write("tiff_strip_bytes_huge.tif", WithTag(tiff, 279, 0xFFFFFFFFu));
  Write("tiff_strip_bytes_zero.tif", WithTag(tiff, 279, 0));
  Write("tiff_rows_per_strip_zero.tif", WithTag(tiff, 278, 0));
  Write("tiff_planar_separate.tif", WithTag(tiff, 284, 2));
}

void Others() {
  Write("empty", QByteArray());
  Write("text.txt", QByteArray("hello world\n"));
  // A GIF signature and a 1 × 1 screen size, with nothing after it.
  Write("gif_header.gif", QByteArray("GIF89a\x01\x00\x01\x00", 10));
  Write("noise", Noise(QByteArray(), 0, 512, 5));
}

}  // namespace

int main(int argc, char** argv) {
  // The folder must already exist, because Write only creates files and never folders.
  if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
    std::fprintf(stderr, "usage: %s <existing folder>\n", argv[0]);
    return 2;
  }
  g_folder = QString::fromLocal8Bit(argv[1]);
  Jpegs();
  Pngs();
  Bmps();
  Tiffs();
  Others();
  std::printf("%d files written to %s\n", g_written, argv[1]);
  return 0;
}
