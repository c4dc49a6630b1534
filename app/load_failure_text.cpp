/*
 * Maps the reader's failure reason to a message: too large and out of memory get fixed texts, and
 * no failure or an unreadable file use the caller's text. ShowLoadFailure shows the error icon
 * only for memory.
 */
#include "app/load_failure_text.h"

#include "dialogs/tone/size_edits.h"
#include "image/picture_memory.h"
#include "platform/ui_seam.h"

namespace zv {

QString LoadFailureText(IK5LoadFailure why, const QString& unreadable) {
  switch (why) {
    case IK5LoadFailure::kTooLarge: return QString::fromUtf8(kPictureTooLarge);
    case IK5LoadFailure::kOutOfMemory: return QString::fromUtf8(kOutOfMemoryText);
    // kNone also falls back to the caller's text.
    case IK5LoadFailure::kNone:
    case IK5LoadFailure::kUnreadable: break;
  }
  return unreadable;
}

void ShowLoadFailure(const QString& unreadable) {
  const IK5LoadFailure why = IK5LastLoadFailure();
  MessageBox(LoadFailureText(why, unreadable), MB_OK, why == IK5LoadFailure::kOutOfMemory ? MB_ICONERROR : MB_ICONNONE);
}

}  // namespace zv
