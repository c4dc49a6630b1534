// Every writer of the program that replaces a user's file, as a table for
// the tests of what a save does to the file it replaces.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace zvtest {

struct FileWriter {
  const char* name;
  QString file;  // under the folder the test works in
  QByteArray old;
  // Saves over path; the profile's writer saves where XDG_CONFIG_HOME
  // (pointed at the folder's "config") puts it, which is file.
  std::function<bool(const QString& path)> save;
};

// JPEG, BMP, PNG, TIFF, mask, settings file, side file, profile, document.
std::vector<FileWriter> FileWriters();

}  // namespace zvtest
