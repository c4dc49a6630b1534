// JPEG through libjpeg-turbo. Decoding uses the accurate integer DCT and the
// library's defaults otherwise, so a file decodes to the same bytes on every
// machine. Library errors jump back here instead of ending the program.
#include <csetjmp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "image/ik5_internal.h"
#include "platform/files/replacing_writer.h"

namespace ik5 {
namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  // Set by the decoder once the headers are read from a Huffman-coded file:
  // from then on the file may end without its end marker (see EmitMessage).
  bool endMayBeMissing = false;
  // The file ended without its end marker: the library went on as if it had
  // found one.
  bool ranDry = false;
};

[[noreturn]] void ErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// Warnings are tolerated (many cameras write slightly damaged files), except
// running out of data: a picture cut short is refused rather than padded
// with grey.
//
// A scan's coded data that stops before the scan's last block (at a marker
// or at the end of the file) is always refused: the library then warns that
// it hit a marker, and would fill the rest with zeros. The end of the file
// alone is refused while the headers are read, in an arithmetic-coded file
// (whose decoder fills in zeros without a word) and in a file cut inside a
// marker. Elsewhere it is noted: some cameras and programs leave out the end
// marker after a whole picture, and the library reads on as if the marker
// were there. Whether the picture was whole is told once the scans are read
// (EveryCoefficientCoded).
void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  const int code = info->err->msg_code;
  if (code == JWRN_HIT_MARKER) ErrorExit(info);
  if (code == JWRN_JPEG_EOF) {
    if (!err->endMayBeMissing) ErrorExit(info);
    err->ranDry = true;
  }
}

void OutputMessage(j_common_ptr) {}

void UseErrorManager(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
}

unsigned char FromCmyk(int ink, int black, bool inverted) {
  // Adobe files store the inks inverted (0 = full ink).
  if (inverted) return static_cast<unsigned char>(ink * black / 255);
  return static_cast<unsigned char>((255 - ink) * (255 - black) / 255);
}

// A progressive file may repeat a scan any number of times, and each scan is
// decoded over the whole picture: a few megabytes of one tiny scan repeated
// keep the decoder busy for minutes. Real files hold a dozen scans or so; a
// file of more than this many is refused as damaged.
constexpr int kMaxScans = 500;

// The progress hook and the components that a scan has carried so far.
struct ScanWatch {
  jpeg_progress_mgr pub;
  unsigned scanned = 0;  // bit c: component c was in a scan
};

void NoteScanComponents(const jpeg_decompress_struct& info, ScanWatch& watch) {
  for (int i = 0; i < info.comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i) {
    const jpeg_component_info* comp = info.cur_comp_info[i];
    if (comp && comp->component_index >= 0 && comp->component_index < 32) watch.scanned |= 1u << comp->component_index;
  }
}

// Called by the library before each step of its work, between scans too:
// while a file of several scans is read, after each scan's header and
// before its data.
void WatchScans(j_common_ptr info) {
  if (!info->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->input_scan_number > kMaxScans) ErrorExit(info);
  NoteScanComponents(*d, *reinterpret_cast<ScanWatch*>(d->progress));
}

// Whether the scans read gave every coefficient of every component its
// final value: a progressive file's scans bring each coefficient down to
// its last bit (the library's coef_bits reach 0); a sequential file's scans
// each carry whole components. A file that ends at a scan boundary without
// its end marker is whole only so. Asked after the scans are read and
// before the decompression is finished (which frees coef_bits).
bool EveryCoefficientCoded(const jpeg_decompress_struct& info, unsigned scanned) {
  for (int c = 0; c < info.num_components; ++c) {
    if (!info.progressive_mode) {
      if (c >= 32 || !(scanned & (1u << c))) return false;
      continue;
    }
    if (!info.coef_bits) return false;
    for (int k = 0; k < DCTSIZE2; ++k)
      if (info.coef_bits[c][k] != 0) return false;
  }
  return true;
}

// True when the picture's rows, a four-byte scratch per pixel and, for a file
// of several scans, the coefficients that the library keeps for the whole
// picture (64 of 2 bytes per block of each component) stay inside the limits.
bool FitsInMemory(const jpeg_decompress_struct& info) {
  if (!SaneSize(info.image_width, info.image_height, 4)) return false;
  unsigned long long bytes = RowStride(int(info.image_width)) * (unsigned long long)info.image_height;
  if (info.progressive_mode || info.comps_in_scan < info.num_components) {
    for (int c = 0; c < info.num_components; ++c) {
      const jpeg_component_info& comp = info.comp_info[c];
      const unsigned long long h = std::max(comp.h_samp_factor, 1), v = std::max(comp.v_samp_factor, 1);
      const unsigned long long across = (comp.width_in_blocks + h - 1) / h * h;
      const unsigned long long down = (comp.height_in_blocks + v - 1) / v * v;
      bytes += across * down * DCTSIZE2 * sizeof(JCOEF);
      if (bytes > kMaxBytes) return false;
    }
  }
  return bytes <= kMaxBytes;
}

}  // namespace

bool JpegFitsInMemory(const unsigned char* data, std::size_t size) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = &err.pub;
  UseErrorManager(err);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const bool fits = FitsInMemory(info);
  jpeg_destroy_decompress(&info);
  return fits;
}

IK5HANDLE DecodeJpeg(const unsigned char* data, std::size_t size) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = &err.pub;
  UseErrorManager(err);
  IK5HANDLE volatile packed = nullptr;
  unsigned char* volatile scratch = nullptr;
  ScanWatch progress{};
  progress.pub.progress_monitor = WatchScans;
  if (setjmp(err.jump)) {
    // The system's memory ran out; the picture is larger than the library
    // takes, or its work would pass the limit set below. Anything else (the
    // scan limit included) is a file not read.
    const int code = err.pub.msg_code;
    if (code == JERR_OUT_OF_MEMORY) NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    if (code == JERR_IMAGE_TOO_BIG || code == JERR_NO_BACKING_STORE) NoteLoadFailure(IK5LoadFailure::kTooLarge);
    jpeg_destroy_decompress(&info);
    IK5FreeMemory(packed);
    std::free(scratch);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress.pub;
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  // The library's own allocations stay inside the limit too: past it, it
  // fails instead of growing.
  info.mem->max_memory_to_use = long(kMaxBytes);
  jpeg_read_header(&info, TRUE);
  if (!FitsInMemory(info)) {
    NoteLoadFailure(IK5LoadFailure::kTooLarge);
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  NoteScanComponents(info, progress);
  // A file whose last byte is 0xFF (never the last byte of coded data) was
  // cut inside a marker, not written without its end marker.
  err.endMayBeMissing = !info.arith_code && size > 0 && data[size - 1] != 0xFF;
  info.dct_method = JDCT_ISLOW;
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; break;
    default: info.out_color_space = JCS_EXT_BGR; break;
  }
  jpeg_start_decompress(&info);
  Packed picture;
  packed = NewPacked(int(info.output_width), int(info.output_height));
  if (!Open(packed, picture)) ErrorExit(reinterpret_cast<j_common_ptr>(&info));
  const int components = info.output_components;
  if (info.out_color_space != JCS_EXT_BGR) {
    scratch = static_cast<unsigned char*>(std::malloc(std::size_t(picture.width) * components));
    if (!scratch) NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    if (!scratch) ErrorExit(reinterpret_cast<j_common_ptr>(&info));
  }
  const bool inverted = info.saw_Adobe_marker;
  while (info.output_scanline < info.output_height) {
    unsigned char* out = picture.Row(picture.height - 1 - int(info.output_scanline));
    JSAMPROW row = scratch ? scratch : out;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) ErrorExit(reinterpret_cast<j_common_ptr>(&info));
    if (!scratch) continue;
    for (int x = 0; x < picture.width; ++x, out += 3) {
      const unsigned char* in = scratch + std::size_t(x) * components;
      if (components == 1) {
        out[0] = out[1] = out[2] = in[0];
      } else {
        out[0] = FromCmyk(in[2], in[3], inverted);
        out[1] = FromCmyk(in[1], in[3], inverted);
        out[2] = FromCmyk(in[0], in[3], inverted);
      }
    }
  }
  // Every scan is read by now, but for a file of one scan the end marker
  // may still be ahead.
  const bool whole = EveryCoefficientCoded(info, progress.scanned);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(scratch);
  // Without its end marker the file was whole only if its scans coded the
  // whole picture: a file cut between two scans is refused.
  if (err.ranDry && !whole) {
    IK5FreeMemory(packed);
    return nullptr;
  }
  return packed;
}

bool EncodeJpeg(std::FILE* file, const Packed& picture, bool progressive, int quality) {
  jpeg_compress_struct info;
  ErrorManager err;
  info.err = &err.pub;
  UseErrorManager(err);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(picture.width);
  info.image_height = JDIMENSION(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  info.dct_method = JDCT_ISLOW;
  info.write_JFIF_header = TRUE;
  jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  const int luma = quality >= 90 ? 1 : 2;  // 4:4:4 from quality 90 up, 4:2:0 below
  info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = luma;
  for (int c = 1; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = picture.Row(picture.height - 1 - int(info.next_scanline));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace ik5

int IK5JpegFileSave(const char* path, IK5HANDLE handle, int progressive, int quality, int, const char*, int,
                    const char*, const char*, const char*) {
  ik5::Packed picture;
  if (!ik5::Open(handle, picture)) return 0;
  return zv::WriteReplacingStream(
             path, [&](std::FILE* file) { return ik5::EncodeJpeg(file, picture, progressive != 0, quality); })
             ? 1
             : 0;
}
