// Adding pictures to the tile list from the picture view: one JPEG chosen in
// a file dialog, or every JPEG of a chosen folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "platform/main_window_input.h"
#include "platform/native_path.h"
#include "platform/ui_seam.h"

namespace {

const char* const kFolderUnreadable = "フォルダを読み込めませんでした。\n”%1”";

// One entry at the end of the document's lists, shown on top of the list box.
void AppendTile(const QString& path) {
  if (!g_pDoc) return;
  g_pDoc->AppendTileEntry(path);
  if (g_pMainFrame) g_pMainFrame->AddTileListEntry(int(g_pDoc->m_tilePaths.size()) - 1);
}

// Names of a folder's pictures in the order they join the list: by name
// without regard to letter case, ties by the bytes of the name. Directory
// order is arbitrary on Linux, and the tile order decides the random draws of
// a build, so the same folder must always give the same order.
bool TileNameLess(const QString& a, const QString& b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  if (c != 0) return c < 0;
  return zv::EncodePath(a) < zv::EncodePath(b);
}

}  // namespace

bool CPixmondeView::AddTileFile() {
  zv::FileDialogRequest request;
  request.filter = QStringLiteral("Jpegファイル(*.jpg)");
  const QString path = zv::ChooseFile(request, zv::MainWindow());
  if (path.isEmpty()) return false;
  AppendTile(path);
  return true;
}

bool CPixmondeView::AddTileFolder() {
  const QString folder = zv::ChooseFolder(QStringLiteral("追加するフォルダを選択してください。"), QString(),
                                          zv::MainWindow());
  if (folder.isEmpty()) return false;
  m_lastFolder = folder;
  return AddTilesFromFolder();
}

bool CPixmondeView::AddTilesFromFolder() {
  // "*.jp*g" in any letter case. Only plain files: a folder whose name ends
  // in .jpg is no picture.
  static const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*.jp*g")),
                                          QRegularExpression::CaseInsensitiveOption);
  // A folder that cannot be read must not pass for one without pictures.
  bool listed = false;
  const QStringList files = zv::ListFiles(m_lastFolder, &listed);
  if (!listed) {
    zv::MessageBox(QString::fromUtf8(kFolderUnreadable).arg(zv::DisplayPath(m_lastFolder)), zv::MB_OK,
                   zv::MB_ICONWARNING);
    return false;
  }
  // Names are taken as the bytes they are, UTF-8 or not.
  QStringList names;
  for (const QString& name : files)
    if (pattern.match(zv::DisplayPath(name)).hasMatch()) names.push_back(name);  // a pattern needs valid text
  std::sort(names.begin(), names.end(), TileNameLess);
  const QString folder = m_lastFolder.endsWith(QLatin1Char('/')) ? m_lastFolder : m_lastFolder + QLatin1Char('/');
  for (const QString& name : names) AppendTile(folder + name);
  return true;
}
