// Feeds arbitrary bytes to the codec layer's content-sniffing decoder. Any
// picture that comes back must be a sane 24-bit packed picture.
#include <cstdint>
#include <cstdlib>

#include "image/ik5_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IK5HANDLE handle = ik5::DecodeAny(data, size);
  if (handle) {
    ik5::Packed picture;
    if (!ik5::Open(handle, picture)) std::abort();
    volatile unsigned char last = picture.Row(picture.height - 1)[picture.stride - 1];
    (void)last;
  }
  IK5FreeMemory(handle);
  return 0;
}
