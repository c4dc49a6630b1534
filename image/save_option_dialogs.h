// The options asked before a picture is saved as JPEG, PNG or TIFF.
#pragma once

namespace zv {

// Each shows its options dialog modally (through zv::ExecDialog); false when cancelled.
bool AskJpegOptions(int& quality, int& progressive);  // quality 0..100 (starts at 75); progressive 0/1
bool AskPngOptions(int& interlace);                   // 0/1
bool AskTiffOptions(int& compression);                // 0 none, 5 PackBits (neither chosen: 0)

}  // namespace zv
