// A 64-bit fingerprint of a picture's result: its size and every byte of the
// buffer. Two results that differ anywhere give different fingerprints but
// for a chance of about 2^-64; the editing frame uses it to know whether the
// picture shown still is the one a history state was written from.
#pragma once

#include <cstdint>

class CZvImage;

namespace zv {

// 0 for a picture without a result. Takes no memory of the picture's size.
std::uint64_t ResultFingerprint(const CZvImage& image);

}  // namespace zv
