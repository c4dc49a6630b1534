#include "app/load_failure_text.h"

#include "dialogs/tone/size_edits.h"
#include "image/picture_memory.h"

namespace zv {

QString LoadFailureText(IK5LoadFailure why, const QString& unreadable) {
  switch (why) {
    case IK5LoadFailure::kTooLarge: return QString::fromUtf8(kPictureTooLarge);
    case IK5LoadFailure::kOutOfMemory: return QString::fromUtf8(kOutOfMemoryText);
    case IK5LoadFailure::kNone:
    case IK5LoadFailure::kUnreadable: break;
  }
  return unreadable;
}

}  // namespace zv
