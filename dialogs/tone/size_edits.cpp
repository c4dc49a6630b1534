/*
 * Synchronises a width and a height edit. Each edit change records the typed value, and after
 * Start it may write the other edit from the picture's proportions and then run the dialog's
 * callback.
 */
#include "dialogs/tone/size_edits.h"

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/ik5_internal.h"
#include "image/zv_image.h"

namespace zv {

bool PictureSizeAllowed(int width, int height) { return ik5::SaneSize(width, height); }

long long ProportionalSide(long long typed, int otherSide, int ownSide) {
  // For a picture 400 wide and 300 high, typing 200 as the width gives 200 × 300 / 400 = 150 as
  // the height.
  return ownSide > 0 ? typed * otherSide / ownSide : 0;
}

SizeEdits::SizeEdits(DialogControls& dialog, int widthId, int heightId, int keepId, std::function<void()> changed)
    : dialog_(dialog), widthId_(widthId), heightId_(heightId), keepId_(keepId), changed_(std::move(changed)) {
  dialog_.OnChange(widthId_, [this] { Changed(true); });
  dialog_.OnChange(heightId_, [this] { Changed(false); });
}

void SizeEdits::Changed(bool width) {
  // At most 9 characters are read, as the edit's text is taken.
  const int typed = AtoiText(dialog_.GetDlgItemText(width ? widthId_ : heightId_).left(9));
  (width ? typedWidth : typedHeight) = typed;
  // Before Start only the typed value is kept, so the dialog's own filling of the edits neither
  // rewrites the other side nor runs the callback.
  if (!started_) return;
  const CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  if (!syncing_ && picture && dialog_.IsDlgButtonChecked(keepId_)) {
    // Writing the other edit fires its change handler. The flag lets that nested call record the
    // value without writing back into the first edit.
    syncing_ = true;
    const long long other = width ? ProportionalSide(typed, picture->height, picture->width)
                                  : ProportionalSide(typed, picture->width, picture->height);
    dialog_.SetDlgItemText(width ? heightId_ : widthId_, QString::number(other));
    syncing_ = false;
  }
  // The callback runs after any rewrite, so it sees both typed values up to date.
  if (changed_) changed_();
}

}  // namespace zv
