// How much memory reading a picture file takes at its peak, told from the
// file's header alone: the file's bytes, the decoded rows and what the
// decoder keeps beside them. Readers that share a memory budget ask before
// they read.
#pragma once

#include <cstddef>

namespace zv {

// The bytes that loading the picture at path (IK5FileLoad) holds at once;
// SIZE_MAX when its header cannot be read or its format is not one whose
// needs can be told (the caller then reads it alone).
std::size_t DecodeBytes(const char* path);

}  // namespace zv
