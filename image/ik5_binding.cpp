// Start-up and exit hooks of the codec layer. The codecs are linked into the
// program, so there is nothing to bind; start-up only quiets libtiff, which
// would otherwise print its diagnostics on stderr.
#include "image/ik5_internal.h"

void LoadImageLibraries() { ik5::SilenceTiff(); }

void FreeImageLibraries() {}
