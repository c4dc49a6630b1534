// Every writer of the program that replaces a user's file, as a table for
// the tests of what a save does to the file it replaces.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
  // The writer keeps a lock beside the file it saves for good (the
  // profile's writers do: ".<name>.lock").
  bool keepsLock = false;
};

// The name of what the writer keeps beside the file it saved (named
// savedFile, the end of any links), or an empty text.
QString KeptBeside(const FileWriter& writer, const QString& savedFile);

// The entries of dir, less what the writer keeps beside its file there.
QStringList EntriesBeside(const QString& dir, const FileWriter& writer);

// JPEG, BMP, PNG, TIFF, mask, settings file, side file, profile, document.
std::vector<FileWriter> FileWriters();

}  // namespace zvtest
