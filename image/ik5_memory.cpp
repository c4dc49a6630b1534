/*
 * Picture handles are single heap blocks, and each is released with std::free.
 */
#include "image/ik5.h"

#include <cstdlib>

void IK5FreeMemory(IK5HANDLE handle) { std::free(handle); }
