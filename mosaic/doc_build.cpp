// The mosaic build engine shared by the high-quality build, the fast build
// and the viewing passes: tile pass, background correction and resize, cell
// statistics and order, the cell pass, and the end or the abort.
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "app/rqv_view.h"
#include "effects/core/worker_count.h"
#include "image/ik5.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "mosaic/build_cells.h"
#include "mosaic/cell_placer.h"
#include "mosaic/chooser_ahead.h"
#include "mosaic/tile_prepare.h"
#include "mosaic/tile_reader.h"
#include "mosaic/tile_temp_cache.h"
#include "mosaic/tile_temp_remover.h"
#include "platform/crt_rand.h"
#include "platform/main_window_input.h"
#include "platform/message_pump.h"
#include "platform/native_path.h"
#include "platform/profile.h"
#include "platform/row_step.h"
#include "platform/ui_seam.h"

namespace {

QByteArray Native(const QString& path) { return zv::EncodePath(path); }

// A build handles the window's events (中止 among them) and repaints at most
// 25 times a second.
constexpr int kBuildPumpIntervalMs = 40;

int EnabledTiles(const CPixmondeDoc& doc) {
  return int(std::count_if(doc.m_tileEnabled.begin(), doc.m_tileEnabled.end(), [](int e) { return e != 0; }));
}

// Modes 1 and 2 replace six settings for the build; they are put back at
// the end and after an abort.
struct ForcedSettings {
  bool saved = false;
  int candidateCount = 0, scatter = 0, weight1 = 0, weight2 = 0, weight3 = 0, shapeGrid = 0;

  void Apply(CPixmondeDoc& doc) {
    if (doc.m_selectionMode != 1 && doc.m_selectionMode != 2) return;
    saved = true;
    candidateCount = doc.m_candidateCount;
    scatter = doc.m_scatter;
    weight1 = doc.m_weight1;
    weight2 = doc.m_weight2;
    weight3 = doc.m_weight3;
    shapeGrid = doc.m_shapeGrid;
    doc.m_candidateCount = 1;
    doc.m_scatter = 1;
    doc.m_weight1 = doc.m_weight2 = doc.m_weight3 = 50;
    doc.m_shapeGrid = doc.m_selectionMode == 1 ? 3 : 1;
  }
  void Restore(CPixmondeDoc& doc) {
    if (!saved) return;
    saved = false;
    doc.m_candidateCount = candidateCount;
    doc.m_scatter = scatter;
    doc.m_weight1 = weight1;
    doc.m_weight2 = weight2;
    doc.m_weight3 = weight3;
    doc.m_shapeGrid = shapeGrid;
  }
};

// What the mosaic view's hit test, the tile mask and 進む read: the lists of
// the last finished build, put back when a build is aborted.
struct FinishedLists {
  std::vector<int> cellTiles, cellCols, cellRows, orderCols, orderRows;
  std::vector<QString> cellTilePaths;
  int maskCount = 1;

  void Take(CPixmondeDoc& doc) {
    cellTiles.swap(doc.m_cellTiles);
    cellTilePaths.swap(doc.m_cellTilePaths);
    cellCols.swap(doc.m_cellCols);
    cellRows.swap(doc.m_cellRows);
    orderCols.swap(doc.m_orderCols);
    orderRows.swap(doc.m_orderRows);
    maskCount = doc.m_maskCount;
  }
  void Restore(CPixmondeDoc& doc) {
    doc.m_cellTiles.swap(cellTiles);
    doc.m_cellTilePaths.swap(cellTilePaths);
    doc.m_cellCols.swap(cellCols);
    doc.m_cellRows.swap(cellRows);
    doc.m_orderCols.swap(orderCols);
    doc.m_orderRows.swap(orderRows);
    doc.m_maskCount = maskCount;
  }
};

// The error carry and rows of the dot chooser, kept so that a retry after a
// failed tile load does not spread the cell's error twice.
struct DotState {
  double carry[3] = {0, 0, 0};
  std::vector<double> rows[6];

  static double** Row(CPixmondeDoc& doc, int i) {
    double** all[6] = {&doc.m_errRowA_R, &doc.m_errRowA_G, &doc.m_errRowA_B,
                       &doc.m_errRowB_R, &doc.m_errRowB_G, &doc.m_errRowB_B};
    return all[i];
  }
  void Save(CPixmondeDoc& doc) {
    carry[0] = doc.m_carryR;
    carry[1] = doc.m_carryG;
    carry[2] = doc.m_carryB;
    for (int i = 0; i < 6; ++i) {
      double* row = *Row(doc, i);
      if (row) rows[i].assign(row, row + doc.m_columns);
    }
  }
  void Restore(CPixmondeDoc& doc) {
    doc.m_carryR = carry[0];
    doc.m_carryG = carry[1];
    doc.m_carryB = carry[2];
    for (int i = 0; i < 6; ++i) {
      double* row = *Row(doc, i);
      if (row) std::copy(rows[i].begin(), rows[i].end(), row);
    }
  }
  static void Allocate(CPixmondeDoc& doc) {
    doc.m_carryR = doc.m_carryG = doc.m_carryB = 0.0;
    for (int i = 0; i < 6; ++i) {
      double** row = Row(doc, i);
      delete[] *row;
      *row = new double[std::size_t(std::max(doc.m_columns, 1))]();
    }
  }
  static void Release(CPixmondeDoc& doc) {
    for (int i = 0; i < 6; ++i) {
      double** row = Row(doc, i);
      delete[] *row;
      *row = nullptr;
    }
  }
};

// Fit the view to its picture and repaint it (either view; none without a window).
void ShowFitted(zv::PictureScrollView* view) {
  if (!view) return;
  view->m_bFit = 1;
  view->UpdateZoom();
  view->InvalidateAll();
  view->UpdateScrollSizes();
}

// The cells placed since the mosaic view last repainted, handed to it as one
// rectangle just before the window is next pumped. The view draws the
// rectangle around its invalid parts in any case, and adding thousands of
// cells to its invalid region one by one costs more than placing them.
struct PlacedCells {
  CRect bounds;
  bool any = false;

  void Add(const CRect& cell) {
    if (!any) {
      bounds = cell;
      any = true;
      return;
    }
    bounds = CRect{std::min(bounds.left, cell.left), std::min(bounds.top, cell.top), std::max(bounds.right, cell.right),
                   std::max(bounds.bottom, cell.bottom)};
  }
  void Show() {
    if (any && g_pRQVView) g_pRQVView->InvalidatePictureRect(bounds);
    any = false;
  }
};

void SelectTile(int t) {
  if (!g_pMainFrame) return;
  g_pMainFrame->SelectTileListEntry(t);
  g_pMainFrame->RefreshTileListEntry(t);
}

}  // namespace

bool CPixmondeDoc::CanStartBuild(bool tell) {
  auto refuse = [tell](const char* text) {
    if (tell) zv::MessageBox(QString::fromUtf8(text));
    return false;
  };
  if (!m_pBackground || m_pBackground->width <= 0 || m_pBackground->height <= 0 || !m_pBackground->resultPixels)
    return refuse("背景画像を開いてください。");
  if (EnabledTiles(*this) == 0) return refuse("使用できるコマ画像がありません。コマ画像をリストに追加してください。");
  if (m_tileWidth <= 0 || m_tileHeight <= 0 || m_columns <= 0 || m_rows <= 0 ||
      m_mosaicWidth != m_tileWidth * m_columns || m_mosaicHeight != m_tileHeight * m_rows)
    return refuse("フォトモザイクの設定を確認してください。");
  return true;
}

bool CPixmondeDoc::RunBuild(const BuildOptions& options) {
  if (m_busy || m_buildActive) return false;
  if (!CanStartBuild(true)) return false;
  // The tile pass shows tile after tile as the current picture.
  if (!ReplaceCurrentPicture(nullptr)) return false;
  // The routines below leave the main window disabled (the canvas fill of a
  // viewing pass among them); the build enables it again on every way out.
  zv::MainWindowEnabledAtEnd enabledAtEnd;
  // The views, the tile list and the progress window follow the build at
  // display rate: what it changes between two pumps is painted in one go.
  zv::PumpIntervalScope paced(kBuildPumpIntervalMs);

  ForcedSettings forced;
  forced.Apply(*this);
  FinishedLists finished;
  finished.Take(*this);
  const bool firstPass = !options.viewing || m_viewingPass == 0;

  m_candidates.clear();
  m_cellTiles.clear();
  if (firstPass) {
    for (auto* list : {&m_tileMeanR, &m_tileMeanG, &m_tileMeanB, &m_tileHue, &m_tileSaturation, &m_tileBrightness})
      list->clear();
  }
  for (auto* list : {&m_cellMeanR, &m_cellMeanG, &m_cellMeanB, &m_cellVarR, &m_cellVarG, &m_cellVarB}) list->clear();
  m_cellCols.clear();
  m_cellRows.clear();
  m_orderCols.clear();
  m_orderRows.clear();

  m_busy = 1;
  m_buildActive = 1;
  m_abortRequested = 0;
  if (g_pView) g_pView->ShowProgressWindow(options.progressMode);

  // The cell pass's helpers: their workers read the cell lists and write the
  // background, so every way out of the pass stops them first.
  std::unique_ptr<zv::ChooserAhead> drawsAhead;
  std::unique_ptr<zv::CellPlacer> placer;

  // Whatever way the build leaves, nothing of it stays running: should
  // even its unwinding fail, the window and the commands are free again.
  struct EndOfBuild {
    CPixmondeDoc& doc;
    ~EndOfBuild() {
      if (!doc.m_buildActive) return;
      if (g_pView) g_pView->HideProgressWindow();
      doc.m_viewingActive = 0;
      doc.m_abortRequested = 0;
      doc.m_buildActive = 0;
      doc.m_busy = 0;
    }
  } endOfBuild{*this};

  // Everything after an abort or a build that cannot go on: the background
  // comes back from snapshot 0 (once this build has written it) and the
  // user's settings and lists return. m_busy stays set meanwhile so that
  // nothing else starts.
  bool backgroundSaved = false;
  auto unwind = [&](const char* message) {
    drawsAhead.reset();
    placer.reset();
    if (g_pView) g_pView->HideProgressWindow();
    m_busy = 1;
    m_viewingActive = 0;
    DotState::Release(*this);
    zv::MessageBox(QString::fromUtf8(message));
    // A background that cannot be read back is said so too (the memory
    // message only once); what is shown then stays, or, when its memory went
    // for the read, 戻る reads it again.
    if (backgroundSaved)
      if (const char* why = ShowSnapshotBackground(true); why && std::strcmp(message, why) != 0)
        zv::MessageBox(QString::fromUtf8(why), zv::MB_OK, zv::MB_ICONERROR);
    DeleteTileTemps();
    forced.Restore(*this);
    finished.Restore(*this);
    m_abortRequested = 0;
    m_buildActive = 0;
    m_busy = 0;
    return false;
  };
  auto aborted = [this] {
    zv::PumpMessages();
    return m_busy == 0 || m_abortRequested != 0;
  };
  const char* const kAborted = "処理を中止しました。";
  const char* const kNoTiles = "使用できるコマ画像がなくなりましたので、処理を中止しました。";

  const char* const kNoSnapshot = "作業フォルダに書き込めませんでしたので、処理を中止しました。";
  const char* const kNoMemory = zv::kOutOfMemoryText;

  // A build that cannot get its memory, on this thread or from a helper
  // (their failures reach this thread as std::bad_alloc), ends as an abort
  // does, with its own message.
  try {
  // Snapshot 0: the background as it is before this build. A save replaces
  // the old file only when it is complete; without the new one the build
  // stops before it touches the background, and the old one still matches.
  const QByteArray snapshot0 = Native(GetSnapshotPath(0));
  if (!m_pBackground->SaveSnapshot(snapshot0.constData())) return unwind(kNoSnapshot);
  m_backgroundWidth = m_pBackground->width;
  m_backgroundHeight = m_pBackground->height;
  m_hasSnapshot0 = 1;
  backgroundSaved = true;

  std::fill(m_tileUseCounts.begin(), m_tileUseCounts.end(), 0);
  // The cells this build fills name entries of the list as it is now.
  m_cellTilePaths = m_tilePaths;

  const int d = m_shapeGrid > 0 ? m_shapeGrid : 1;
  const int dd = d * d;
  const int tiles = int(m_tilePaths.size());

  // ---- tile pass ------------------------------------------------------------
  if (firstPass) {
    // Each tile is read, brought to the tile size, measured and written to
    // its temporary on its own, ahead of the pass on the workers; the pass
    // takes the results in index order, so nothing depends on the timing.
    std::vector<QByteArray> sources, temps;
    for (int t = 0; t < tiles; ++t) {
      sources.push_back(Native(m_tilePaths[std::size_t(t)]));
      temps.push_back(Native(m_tileTempPaths[std::size_t(t)]));
    }
    std::vector<char> reduced(std::size_t(tiles), 0);
    // Each temporary as the cell pass will read it back, decoded once where it was written.
    std::vector<std::unique_ptr<CZvImage>> readBack(static_cast<std::size_t>(tiles));
    const bool fast = options.fastTiles;
    const int tw = m_tileWidth, th = m_tileHeight;
    auto prepare = [&sources, &temps, &reduced, &readBack, fast, tw, th, d](int t) -> std::unique_ptr<CZvImage> {
      zv::PreparedTile tile =
          zv::PrepareTile(sources[std::size_t(t)].constData(), temps[std::size_t(t)].constData(), fast, tw, th, d);
      reduced[std::size_t(t)] = tile.reduced ? 1 : 0;
      readBack[std::size_t(t)] = std::move(tile.readBack);
      return std::move(tile.picture);
    };
    const int threads = m_buildThreads < 0 ? std::min(zv::fx::WorkerCount(), 16) : m_buildThreads;
    // A prepared tile holds only the tile-sized picture and its read-back
    // temporary: the workers may run far ahead of the pass (a pause of the
    // pass to paint would otherwise leave them idle) within 64 MiB.
    const std::size_t preparedBytes = std::size_t(CZvImage::StrideFor(tw)) * std::size_t(th) * 2 + 1;
    const int ahead = int(std::clamp<std::size_t>((std::size_t(64) << 20) / preparedBytes, 32, std::size_t(std::max(tiles, 32))));
    // What reading a tile's picture holds at its peak, told from its header:
    // the readers share one budget for it.
    auto cost = [&sources, tw, th](int t) { return zv::PrepareTileBytes(sources[std::size_t(t)].constData(), tw, th); };
    auto reader = std::make_unique<zv::TileReader>(tiles, prepare, threads, ahead, cost);
    // On every way out the tiles in the workers' hands are finished before
    // anything deletes the temporaries.
    auto stopWith = [&](const char* message) {
      reader.reset();
      return unwind(message);
    };
    bool lastLoaded = false;
    for (int t = 0; t < tiles; ++t) {
      if (aborted()) return stopWith(kAborted);
      SelectTile(t);
      delete m_pImage;
      m_pImage = nullptr;
      std::unique_ptr<CZvImage> picture = reader->Take(t);
      lastLoaded = picture != nullptr;
      if (!picture) {
        m_tileEnabled[std::size_t(t)] = 0;
        for (auto* list : {&m_tileMeanR, &m_tileMeanG, &m_tileMeanB, &m_tileHue, &m_tileSaturation, &m_tileBrightness})
          list->insert(list->end(), std::size_t(dd), 0.0);
        continue;
      }
      // The reduction's progress steps, which a worker does not take, at once for the tile.
      if (reader->Threaded() && reduced[std::size_t(t)]) zv::StepProgress(th);
      m_pImage = picture.release();
      for (int k = 0; k < dd; ++k) {
        m_tileMeanR.push_back(m_pImage->blockMeanR[k]);
        m_tileMeanG.push_back(m_pImage->blockMeanG[k]);
        m_tileMeanB.push_back(m_pImage->blockMeanB[k]);
        m_tileHue.push_back(m_pImage->blockHue[k]);
        m_tileSaturation.push_back(m_pImage->blockSaturation[k]);
        m_tileBrightness.push_back(m_pImage->blockBrightness[k]);
      }
      zv::TileTempCache::Keep(m_tileTempPaths[std::size_t(t)], std::move(readBack[std::size_t(t)]));
      ShowFitted(g_pView);
    }
    reader.reset();
    if (!options.viewing && tiles > 0 && lastLoaded) {
      delete m_pImage;
      m_pImage = nullptr;
      m_pImage = new CZvImage;
      if (!m_pImage->LoadFile(Native(m_tilePaths[std::size_t(tiles - 1)]).constData())) IK5ThrowIfLoadLackedMemory();
      ShowFitted(g_pView);
    }
  } else {
    // Later viewing passes only show the tiles of the first pass.
    for (int t = 0; t < tiles; ++t) {
      if (aborted()) return unwind(kAborted);
      SelectTile(t);
      delete m_pImage;
      m_pImage = nullptr;
      m_pImage = new CZvImage;
      if (m_pImage->LoadFile(Native(m_tileTempPaths[std::size_t(t)]).constData())) {
        ShowFitted(g_pView);
      } else {
        delete m_pImage;
        m_pImage = nullptr;
        IK5ThrowIfLoadLackedMemory();
      }
    }
  }

  // ---- background correction and resize -------------------------------------
  {
    zv::MainWindowDisabledScope disabled;
    if (m_correctBackground) {
      const int s = m_backgroundCorrection;
      const double maxes[3] = {GetTileMaxR(), GetTileMaxG(), GetTileMaxB()};
      const double mins[3] = {GetTileMinR(), GetTileMinG(), GetTileMinB()};
      for (int c = 1; c <= 3; ++c)
        m_pBackground->MapChannelLevels(0.0f, 255.0f, float(-mins[c - 1]), float(510 - maxes[c - 1]), c, s);
      const COLORREF tint = RGB(BYTE(int(GetTileMeanR())), BYTE(int(GetTileMeanG())), BYTE(int(GetTileMeanB())));
      m_pBackground->ShiftTowardColor(tint, s);
    }
    m_pBackground->ScaleBilinear(m_mosaicWidth, m_mosaicHeight);
  }
  if (!options.viewing) ShowFitted(g_pRQVView);
  if (m_pBackground->width != m_mosaicWidth || m_pBackground->height != m_mosaicHeight ||
      !m_pBackground->resultPixels)
    return unwind(kAborted);

  // ---- cell statistics and order ---------------------------------------------
  for (int y0 = 0; y0 < m_mosaicHeight; y0 += m_tileHeight) {
    if (aborted()) return unwind(kAborted);
    zv::MeasureCellBand(*this, y0);
  }
  const int n = int(m_cellCols.size());
  if (m_selectionMode == 2)
    zv::OrderCellsSerpentine(*this);
  else
    zv::OrderCellsByDetail(*this);
  m_orderCols = m_cellCols;
  m_orderRows = m_cellRows;
  m_maskCount = n / 2;
  crt::srand(0);

  if (options.viewing) {
    if (m_viewingHideBackground == 0)
      m_pBackground->CopyResultToSource();
    else
      m_pBackground->FillColor(0x808080);
    ShowFitted(g_pRQVView);
    crt::srand(0);
  }
  if (m_selectionMode == 2) DotState::Allocate(*this);

  // ---- cell pass ---------------------------------------------------------------
  const int cores = zv::fx::WorkerCount();
  // Mode 0's draws for the cells ahead, on workers (see mosaic/chooser_ahead.h).
  if (m_selectionMode != 1 && m_selectionMode != 2) {
    const int workers = m_buildThreads < 0 ? std::min(cores - 1, 8) : m_buildThreads;
    if (workers > 0) {
      drawsAhead = std::make_unique<zv::ChooserAhead>(RampedChooserLists(n, m_colorModel == 1), m_cellCols,
                                                      m_cellRows, workers);
      drawsAhead->Start(0, crt::State(), m_tileEnabled);
    }
  }
  // Tints and placements beside the pass (see mosaic/cell_placer.h); a
  // viewing pass shows each cell after its pause and places it itself.
  const int placers = options.viewing ? 0 : m_buildThreads < 0 ? (cores > 1 ? 1 : 0) : std::min(m_buildThreads, 1);
  placer = std::make_unique<zv::CellPlacer>(*this, m_correctTiles != 0, placers);
  DotState dot;
  PlacedCells placed;
  for (int step = 0; step < n; ++step) {
    const int col = m_cellCols[std::size_t(step)];
    const int row = m_cellRows[std::size_t(step)];
    // The cells placed so far are in the picture before the window paints it.
    const bool due = zv::PumpDue();
    if (due) {
      placer->Wait();
      if (placer->Failed()) return unwind(kNoMemory);
      placed.Show();
    }
    zv::PumpPoint(due);
    if (m_busy == 0 || m_abortRequested != 0) return unwind(kAborted);

    int limit = 0;
    if (m_selectionMode == 1) {
      const int e = EnabledTiles(*this);
      if (e == 0) return unwind(kNoTiles);
      limit = n / e + (n % e != 0 ? 1 : 0);
    }
    auto choose = [&]() -> int {
      if (EnabledTiles(*this) == 0) return -1;
      switch (m_selectionMode) {
        case 1: return ChooseTileLimited(col, row, limit);
        case 2: return ChooseTileDot(col, row);
        default: break;
      }
      if (!drawsAhead) return m_colorModel == 1 ? ChooseTileHSB(col, row, step, n) : ChooseTileRGB(col, row, step, n);
      // A tile disabled since the start changes the draws from here on.
      if (!drawsAhead->Fits(m_tileEnabled)) drawsAhead->Start(step, crt::State(), m_tileEnabled);
      unsigned int stateAfter = 0;
      zv::ChooserDraws draws = drawsAhead->Take(step, stateAfter);
      // The shared generator stands where the call on this thread would have left it.
      crt::srand(stateAfter);
      return PickDrawn(draws);
    };
    if (m_selectionMode == 2) dot.Save(*this);
    // A temporary held in memory is placed from there; any other is read as
    // LoadTileTemp reads it.
    const BYTE* kept = nullptr;
    int keptWidth = 0, keptHeight = 0;
    auto loads = [&](int t) {
      const bool listed = std::size_t(t) < m_tileTempPaths.size();
      return (listed && zv::TileTempCache::Peek(m_tileTempPaths[std::size_t(t)], keptWidth, keptHeight, kept)) ||
             LoadTileTemp(t);
    };
    int t = choose();
    while (t < 0 || !loads(t)) {
      if (t >= 0 && std::size_t(t) < m_tileEnabled.size()) {
        m_tileEnabled[std::size_t(t)] = 0;
        if (g_pMainFrame) g_pMainFrame->RefreshTileListEntry(t);
      }
      if (EnabledTiles(*this) == 0) return unwind(kNoTiles);
      if (m_selectionMode == 2) dot.Restore(*this);
      t = choose();
    }

    m_cellTiles.push_back(t);
    ++m_tileUseCounts[std::size_t(t)];
    if (g_pMainFrame) g_pMainFrame->RefreshTileListEntry(t);
    if (kept)
      placer->Place(kept, keptWidth, keptHeight, col, row);
    else
      placer->Place(std::unique_ptr<CZvImage>(std::exchange(m_pTileImage, nullptr)), col, row);

    const CRect cell{col * m_tileWidth, (m_rows - row - 1) * m_tileHeight, (col + 1) * m_tileWidth,
                     (m_rows - row) * m_tileHeight};
    if (options.viewing) {
      // The animation shows each cell after its pause.
      zv::WaitPumping(int(m_viewingPlaceWait * 1000), [this] { return m_busy == 0 || m_abortRequested != 0; });
      if (g_pRQVView) g_pRQVView->InvalidatePictureRect(cell);
    } else {
      placed.Add(cell);
    }
  }
  drawsAhead.reset();
  placer->Wait();
  if (placer->Failed()) return unwind(kNoMemory);
  // m_pTileImage ends as the tile placed last (what it held is let go: a
  // build that places every tile from memory never hands it to the placer).
  delete m_pTileImage;
  m_pTileImage = nullptr;
  m_pTileImage = placer->TakeLast().release();
  placer.reset();
  placed.Show();

  // ---- end of a finished build -----------------------------------------------
  // The temporaries go whether snapshot 1 is kept or the build ends as
  // aborted: a helper removes their files while the snapshot is written.
  // Nothing removes them before the cell pass is over, so no helper touches
  // a file that the pass may still read, whatever the timing.
  zv::TileTempRemover remover(options.viewing ? std::vector<QString>() : m_tileTempPaths);
  // Snapshot 1: the mosaic. 戻る and 進む swap the two files, so a mosaic that
  // cannot be kept ends the build like an abort, and the old file stays.
  const QByteArray snapshot1 = Native(GetSnapshotPath(1));
  if (!m_pBackground->SaveSnapshot(snapshot1.constData())) {
    remover.Finish();
    return unwind(kNoSnapshot);
  }
  m_hasSnapshot1 = 1;

  DotState::Release(*this);
  zv::SortCellsToRaster(*this);
  forced.Restore(*this);
  m_lastMosaicWidth = m_mosaicWidth;
  m_lastMosaicHeight = m_mosaicHeight;
  m_lastTileWidth = m_tileWidth;
  m_lastTileHeight = m_tileHeight;
  m_lastRows = m_rows;
  m_lastColumns = m_columns;
  m_mixCols = m_orderCols;
  m_mixRows = m_orderRows;

  m_showingBackground = 0;
  m_maskShown = 0;
  m_maskDefined = 0;

  if (!options.viewing) {
    m_mosaicUnsaved = 1;
    zv::WriteProfileInts(QStringLiteral("range"), {{QStringLiteral("m_top"), 0}, {QStringLiteral("m_bottom"), m_rows - 1}});
    if (remover.Finish())
      zv::TileTempCache::Clear();  // the files are gone already
    else
      DeleteTileTemps();
  } else {
    zv::WaitPumping(m_viewingEndWait * 1000, [this] { return m_busy == 0 || m_abortRequested != 0; });
  }
  } catch (const std::bad_alloc&) {
    return unwind(kNoMemory);
  }
  const bool stopAsked = m_busy == 0 || m_abortRequested != 0;
  m_abortRequested = 0;
  m_buildActive = 0;
  if (g_pView) g_pView->HideProgressWindow();
  m_busy = 0;  // also without a picture view, whose hiding clears it otherwise
  if (!options.viewing) {
    zv::MessageBox(QStringLiteral("完了"));
  } else {
    m_viewingActive = stopAsked ? 0 : 1;
    // 中止 in the closing pause: the pass is whole, the viewing ends, and
    // the user hears so as at any other moment.
    if (stopAsked) zv::MessageBox(QString::fromUtf8(kAborted));
  }

  if (g_pRQVView) g_pRQVView->SelectCellAt(0, 0);
  const int firstTile = CellTileEntry(0);
  if (g_pMainFrame && firstTile >= 0) {
    g_pMainFrame->SelectTileListEntry(firstTile);
    g_pMainFrame->ShowSelectedTile();
  }
  return true;
}

void CPixmondeDoc::OnCreateHighQuality() {
  if (m_busy || m_buildActive) return;
  BuildOptions options;
  options.progressMode = 1;
  RunBuild(options);
}

void CPixmondeDoc::OnCreateFast() {
  if (m_busy || m_buildActive) return;
  BuildOptions options;
  options.fastTiles = true;
  options.progressMode = 3;
  RunBuild(options);
}

void CPixmondeDoc::OnUpdateCreate(zv::CmdUI& ui) {
  ui.Enable(m_settingsDone == 1 && m_showingBackground == 1 && m_pBackground != nullptr && !m_busy &&
            !m_buildActive && !IsCaptureRunning() && !IsCaptureRangeShown());
}
