// IK5FileLoad: reads the whole file and picks the decoder by content.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <vector>

#include "image/ik5_internal.h"

namespace ik5 {
namespace {
// Failure reason for loads on this thread; the first reason noted stays until it is reset.
thread_local IK5LoadFailure t_failure = IK5LoadFailure::kNone;
}  // namespace

// Only the earliest reason is kept. For example, a decoder's kOutOfMemory is not overwritten by
// the kUnreadable that IK5FileLoad notes after it.
void NoteLoadFailure(IK5LoadFailure why) {
  if (t_failure == IK5LoadFailure::kNone) t_failure = why;
}

void ResetLoadFailure() { t_failure = IK5LoadFailure::kNone; }

// Chooses the decoder from the leading bytes: FF D8 FF for JPEG, the eight-byte PNG signature,
// "II" or "MM" for TIFF, and "BM" for BMP. Any other start, or fewer than four bytes, gives null.
IK5HANDLE DecodeAny(const unsigned char* data, std::size_t size) {
  if (!data || size < 4) return nullptr;
  if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size);
  if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(data, size);
  if ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')) return DecodeTiff(data, size);
  if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size);
  return nullptr;
}

}  // namespace ik5

IK5LoadFailure IK5LastLoadFailure() { return ik5::t_failure; }

void IK5ThrowIfLoadLackedMemory() {
  // Turns a load that failed for want of memory into the same exception an allocation throws.
  if (ik5::t_failure == IK5LoadFailure::kOutOfMemory) throw std::bad_alloc();
}

namespace {
IK5HANDLE LoadWhole(const char* path);
}  // namespace

// The reset first drops any reason left by an earlier load on this thread. Success clears reasons
// decoders noted on the way. On failure, kUnreadable is kept only when nothing more specific was
// noted.
IK5HANDLE IK5FileLoad(const char* path, int, int, const char*, const char*, const char*) {
  ik5::ResetLoadFailure();
  IK5HANDLE handle = LoadWhole(path);
  if (handle) ik5::ResetLoadFailure();
  else ik5::NoteLoadFailure(IK5LoadFailure::kUnreadable);
  return handle;
}

namespace {

IK5HANDLE LoadWhole(const char* path) {
  if (!path) return nullptr;
  // Opened without blocking: a FIFO would wait for a writer. Only a regular
  // file is read, and that blocks as usual.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  IK5HANDLE handle = nullptr;
  struct stat st {};
  const int flags = fcntl(fd, F_GETFL);
  // O_NONBLOCK is cleared only once the file is known to be regular. A failing fstat or fcntl, a
  // non-regular file or an empty one leaves regular false, so nothing is decoded.
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 &&
                       fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && st.st_size > 0;
  if (regular && static_cast<unsigned long long>(st.st_size) > ik5::kMaxBytes) {
    ik5::NoteLoadFailure(IK5LoadFailure::kTooLarge);
  } else if (regular) {
    try {
      std::vector<unsigned char> data(static_cast<std::size_t>(st.st_size));
      std::size_t got = 0;
      // read may return fewer bytes than asked, so this loops. Zero or an error stops it, and a
      // file that came up short of its fstat size is not decoded.
      while (got < data.size()) {
        const ssize_t n = read(fd, data.data() + got, data.size() - got);
        if (n <= 0) break;
        got += std::size_t(n);
      }
      if (got == data.size()) handle = ik5::DecodeAny(data.data(), data.size());
    } catch (const std::bad_alloc&) {
      ik5::NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
      handle = nullptr;
    }
  }
  close(fd);
  return handle;
}

}  // namespace
