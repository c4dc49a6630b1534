// What the open commands say when a picture file was not loaded: the
// reader's reason decides between the size message, the memory message and
// the command's own words for a file it could not read.
#pragma once

#include <QString>

#include "image/ik5.h"

namespace zv {

QString LoadFailureText(IK5LoadFailure why, const QString& unreadable);

// Shows the message for the reason the last load on this thread gave
// (IK5LastLoadFailure); the memory message with the error icon, as every
// command shows it.
void ShowLoadFailure(const QString& unreadable);

}  // namespace zv
