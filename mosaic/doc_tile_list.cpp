// The document's side of the tile list: the parallel entry lists, the
// temporary file of each reduced tile, and reading it back for placement.
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/native_path.h"
#include "mosaic/tile_temp_cache.h"

void CPixmondeDoc::ClearTileLists() {
  m_tilePaths.clear();
  m_tileNames.clear();
  m_tileTempPaths.clear();
  m_tileEnabled.clear();
  m_tileUseCounts.clear();
  zv::TileTempCache::Clear();
}

void CPixmondeDoc::AppendTileEntry(const QString& path) {
  const int index = int(m_tilePaths.size());
  m_tilePaths.push_back(path);
  m_tileNames.push_back(zv::DisplayPath(QFileInfo(path).fileName()));
  // Without a work folder a tile has no temporary (and a build cannot start).
  m_tileTempPaths.push_back(m_tempFolder.isEmpty() ? QString()
                                                   : m_tempFolder + QStringLiteral("/ktz_tile_") +
                                                         QString::number(index) + QStringLiteral(".tmp"));
  m_tileEnabled.push_back(1);
  m_tileUseCounts.push_back(0);
}

int CPixmondeDoc::LoadTileTemp(int t) {
  delete m_pTileImage;
  m_pTileImage = nullptr;
  if (t < 0 || std::size_t(t) >= m_tileTempPaths.size()) return 0;
  auto image = std::make_unique<CZvImage>();
  if (!zv::TileTempCache::Load(m_tileTempPaths[std::size_t(t)], *image)) return 0;
  m_pTileImage = image.release();
  return 1;
}

void CPixmondeDoc::DeleteTileTemps() {
  // Removed by name alone: a temporary that was never written is simply not found.
  for (const QString& path : m_tileTempPaths) ::unlink(QFile::encodeName(path).constData());
  zv::TileTempCache::Clear();
}

int CPixmondeDoc::CellTileEntry(std::size_t cell) const {
  if (cell >= m_cellTiles.size()) return -1;
  const int placed = m_cellTiles[cell];
  if (placed < 0 || std::size_t(placed) >= m_cellTilePaths.size()) return -1;
  const QString& path = m_cellTilePaths[std::size_t(placed)];
  if (std::size_t(placed) < m_tilePaths.size() && m_tilePaths[std::size_t(placed)] == path) return placed;
  const auto found = std::find(m_tilePaths.begin(), m_tilePaths.end(), path);
  return found == m_tilePaths.end() ? -1 : int(found - m_tilePaths.begin());
}
