// Our own picture codec layer under the entry-point names the picture class
// calls. A "handle" is a packed picture: a 40-byte BITMAPINFOHEADER followed by
// bottom-up BGR rows padded to 4 bytes, allocated with std::malloc.
#pragma once

#include <cstdint>

using IK5HANDLE = void*;

// Releases a packed picture (null is ignored).
void IK5FreeMemory(IK5HANDLE handle);
