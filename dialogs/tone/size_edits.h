// The width and height edits of the resize dialogs. While the keep box is
// checked, typing one size writes the other from the picture's proportions
// (typed × other side / this side, in 64 bits, truncated); the rewrite's own
// change notification only records the value. Until Start the edits only
// record what they are given, so the dialog can fill them first.
#pragma once

#include <functional>

#include "platform/dialog_controls.h"

namespace zv {

// The text a refused size shows (the picture layer cannot hold its buffer).
inline const char* kPictureTooLarge = "画像が大きすぎます。幅と高さを小さくしてください。";

// True when a width × height picture stays inside the picture layer's limits.
bool PictureSizeAllowed(int width, int height);

// The side that keeps a picture of ownSide × otherSide in proportion when
// ownSide becomes typed; 0 for a picture without that side.
long long ProportionalSide(long long typed, int otherSide, int ownSide);

class SizeEdits {
 public:
  // changed runs after every change of either edit once started.
  SizeEdits(DialogControls& dialog, int widthId, int heightId, int keepId, std::function<void()> changed);

  void Start() { started_ = true; }

  int typedWidth = 0;
  int typedHeight = 0;

 private:
  void Changed(bool width);

  DialogControls& dialog_;
  int widthId_, heightId_, keepId_;
  std::function<void()> changed_;
  bool started_ = false;
  bool syncing_ = false;
};

}  // namespace zv
