// CPixmondeDoc: the one document. It holds all shared state of the mosaic
// maker, the capture and the editor: the pictures, the tile list (parallel
// arrays), the mosaic settings, the build's scratch arrays, the viewing
// settings, the history numbering and the work folder.
//
// The command handlers are spread over the source folders by family
// (app/ for the shell's, mosaic/ for the mosaic maker's, capture/, editing/,
// sketch/); each family declares its methods in its own section below.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/command_target.h"
#include "editing/edit_command.h"
#include "platform/win_types.h"

class CZvImage;
class CCaptureFrameDlg;
class CSolidFillDlg;
namespace zv {
class WorkFolder;
struct RampedLists;
struct ChooserDraws;
}

class CPixmondeDoc : public zv::CommandTarget {
 public:
  CPixmondeDoc();
  virtual ~CPixmondeDoc();
  CPixmondeDoc(const CPixmondeDoc&) = delete;
  CPixmondeDoc& operator=(const CPixmondeDoc&) = delete;

  // ---- state (in the order the document has always kept it) --------------
  QString m_tempFolder;
  QString m_captureFolder;
  int m_viewingActive = 0;
  std::vector<int> m_candidates;
  std::vector<double> m_distances;
  std::vector<int> m_cellTiles;
  // The tile list's paths as the build that filled m_cellTiles read them:
  // entry t of m_cellTiles names the picture m_cellTilePaths[t]. The list
  // may change since (cleared, filled again); CellTileEntry translates.
  std::vector<QString> m_cellTilePaths;
  std::vector<QString> m_tileNames;
  std::vector<QString> m_tileTempPaths;
  std::vector<QString> m_tilePaths;
  std::vector<double> m_tileMeanR, m_tileMeanG, m_tileMeanB;
  std::vector<double> m_tileHue, m_tileSaturation, m_tileBrightness;
  std::vector<int> m_tileEnabled;
  std::vector<int> m_tileUseCounts;
  std::vector<double> m_cellMeanR, m_cellMeanG, m_cellMeanB;
  std::vector<double> m_cellVarR, m_cellVarG, m_cellVarB;
  std::vector<int> m_cellCols, m_cellRows;
  std::vector<int> m_orderCols, m_orderRows;
  std::vector<int> m_mixCols, m_mixRows;
  int m_maskShown = 0;
  int m_maskDefined = 0;
  int m_maskPlace = 0;
  int m_maskCount = 1;
  int m_rows = 0;
  int m_columns = 0;
  int m_selectionMode = 0;
  int m_colorModel = 0;
  int m_diffusionPattern = 0;
  int m_keepMosaicAspect = 1;
  int m_keepTileAspect = 1;
  int m_correctBackground = 1;
  int m_correctTiles = 1;
  int m_blendBackground = 0;
  int m_busy = 0;
  int m_showingBackground = 1;
  int m_hasSnapshot0 = 0;
  int m_hasSnapshot1 = 0;
  std::unique_ptr<CSolidFillDlg> m_fillDlg;  // the editor's fill dialog, kept with the document
  BYTE m_newImageFlag = 1;                   // the fill dialog offers its size edits
  CZvImage* m_pImage = nullptr;
  CZvImage* m_pBackground = nullptr;
  CZvImage* m_pTileImage = nullptr;
  BYTE m_composeMode = 0;
  int m_viewingPass = 0;
  int m_viewingHideBackground = 1;
  int m_viewingUnlimited = 1;
  int m_viewingRepeat = 10;
  double m_viewingPlaceWait = 0.1;
  int m_viewingEndWait = 1;
  int m_option3 = 1;
  int m_weight1 = 50, m_weight2 = 50, m_weight3 = 50;
  int m_candidateCount = 10;
  int m_scatter = 10;
  int m_tileCorrection = 50;
  int m_backgroundCorrection = 50;
  int m_blendPercent = 50;
  int m_diffusionStrength = 100;
  int m_diffRight = 0, m_diffBelowRight = 0, m_diffBelow = 0, m_diffBelowLeft = 0;
  int m_captureFolderSet = 0;
  int m_settingsDone = 0;
  int m_mosaicWidth = -1, m_mosaicHeight = -1;
  int m_tileWidth = -1, m_tileHeight = -1;
  int m_backgroundWidth = 0, m_backgroundHeight = 0;
  int m_lastMosaicWidth = 0, m_lastMosaicHeight = 0, m_lastTileWidth = 0, m_lastTileHeight = 0;
  int m_lastRows = 0, m_lastColumns = 0;
  int m_shapeGrid = 3;
  BYTE m_capturePaused = 0;
  BYTE m_captureStop = 0;
  // The capture test loop runs (it pumps messages while it grabs).
  bool m_captureTestRunning = false;
  CCaptureFrameDlg* m_pCaptureFrame = nullptr;
  QString m_workFolder;
  int m_historyLast = -1;
  int m_historyCurrent = -1;
  // The history state whose file holds the picture shown, with the
  // fingerprint of the picture's result then (-1: none known). A command that
  // fails gets the picture back from that file while the picture still has
  // that fingerprint, so the frame keeps no copy of it.
  int m_stateShown = -1;
  std::uint64_t m_stateShownPrint = 0;
  double m_carryR = 0.0, m_carryG = 0.0, m_carryB = 0.0;
  double* m_errRowA_R = nullptr;
  double* m_errRowA_G = nullptr;
  double* m_errRowA_B = nullptr;
  double* m_errRowB_R = nullptr;
  double* m_errRowB_G = nullptr;
  double* m_errRowB_B = nullptr;

  // ---- life cycle, work folder, snapshots (app/pixmonde_doc.cpp) ---------
  // A new document (Ctrl+N) re-uses this object: it becomes g_pDoc again and
  // keeps every picture, the tile list, the settings and the files. The caller
  // then runs the views' initial update.
  bool OnNewDocument();
  void InitWorkFolder();
  // <work folder>/ktz_temp_<n>.tmp: snapshot 0 (the background before the last
  // build), snapshot 1 (the last mosaic), -1 (the editor's source-rows scratch).
  QString GetSnapshotPath(int n) const;
  // <work folder>/ktz_hist_<n>.tmp: the editor's history state n. Kept apart
  // from the build snapshots so that a build never overwrites an editor state.
  QString GetHistoryPath(int n) const;

  // Commands of the document that do nothing but stay enabled, and the three
  // option commands 33115, 33113, 33114 (m_option3 := 1, 2, 3).
  void OnNothing() {}
  void OnOption1() { m_option3 = 1; }
  void OnOption2() { m_option3 = 2; }
  void OnOption3() { m_option3 = 3; }
  void OnUpdateOption1(zv::CmdUI& ui) { ui.SetCheck(m_option3 == 1); }
  void OnUpdateOption2(zv::CmdUI& ui) { ui.SetCheck(m_option3 == 2); }
  void OnUpdateOption3(zv::CmdUI& ui) { ui.SetCheck(m_option3 == 3); }

  // ---- editing commands (editing/doc_edit_frame.cpp) ----------------------
  // Runs one editing command on m_pImage and records the outcome as the
  // newest history state. Nothing happens without a picture, while a build
  // or another editing command runs, or when the user cancels; a routine or
  // a state file that fails leaves picture, history and files as they were.
  // True when the command's outcome became the newest state.
  bool RunEditCommand(const zv::EditCommand& command);
  // Enabled exactly when a picture is open and compositing mode is off.
  void OnUpdateEditCommand(zv::CmdUI& ui);
  // Print effects end at 1:1 when the view shows the picture shrunk to fit.
  void SwitchToActualSize();
  void DeclareEditCommands();
  bool m_editing = false;  // an editing command runs
  // 32797: a new picture of one colour from the fill dialog replaces the
  // current one on OK; no history state is recorded (editing/fill_commands.cpp).
  void OnNewPicture();

  // ---- history (app/doc_history.cpp) -------------------------------------
  // 元に戻す (32884) and やり直す (32885): show history state m_historyCurrent - 1
  // or + 1 in m_pImage. At either end, or with no history, a message and no change.
  void OnUndo();
  void OnRedo();
  void OnUpdateUndo(zv::CmdUI& ui);
  void OnUpdateRedo(zv::CmdUI& ui);

  // ---- the current picture (app/doc_picture.cpp) --------------------------
  // The one way the current picture is replaced (a tile selected, a picture
  // file opened, a new picture, a capture, a build starting): when the
  // picture has edits not saved since, the user is asked whether to save them
  // first; キャンセル, or a save that did not happen, refuses the replacement
  // (false: picture, history and files as they were). Otherwise the old
  // picture's history goes (its state files and rows) and picture becomes
  // the current picture (it may be null), opened from path (empty: a picture
  // of no file). Refused as well while an editing command runs on the picture,
  // and during compose mode (see MayReplaceCurrentPicture).
  bool ReplaceCurrentPicture(std::unique_ptr<CZvImage> picture, const QString& path = QString());
  // False during compose mode, after telling the user to finish compositing
  // first (確定 or キャンセル); true otherwise. ReplaceCurrentPicture asks it
  // first; commands that ask the user something before they replace the
  // picture ask it before that, so nothing is asked in vain.
  bool MayReplaceCurrentPicture();
  // True while the current picture is in the hands of something under way:
  // a command (an editing command with its dialog open or its routine
  // handling events, a build, any command handler waiting in a dialog or a
  // chooser), compose mode blending it, or a dialog or question open for the
  // user. Whatever replaces the picture on its own (a capture frame) leaves
  // it alone meanwhile: the command ends on the picture it began with.
  bool IsPictureInUse() const;
  // The picture shows a history state other than the one last saved (or, with
  // no save, other than the picture as it came).
  bool IsPictureModified() const;
  // "編集中の画像は保存されていません。保存しますか？" when the picture is
  // modified: はい saves it under a name (true once saved), いいえ gives true,
  // キャンセル false. Nothing is asked of an unmodified picture (true).
  bool AskToSavePicture();
  // The same for a built mosaic that was never saved.
  bool AskToSaveMosaic();
  // Both questions, as the window closes: true when the program may end.
  bool CanClose();
  // Removes every history state: its file and its row; no history remains.
  void ClearHistory();
  // The current picture's file (absolute), empty for a picture of no file.
  QString m_picturePath;
  // The history state that holds the picture as last saved, or as it came
  // when it has not been saved (state 0, recorded at the first command).
  int m_savedState = 0;
  static constexpr int kNoSavedState = -2;
  // A finished build's mosaic that was not saved yet.
  int m_mosaicUnsaved = 0;

  // ---- tile list (mosaic/doc_tile_list.cpp) ------------------------------
  // Empties the paths, names, temporary paths, enabled flags and use counts
  // (the feature lists stay).
  void ClearTileLists();
  // Appends one entry for the picture at path: name = its file name, enabled,
  // unused, temporary file <work folder>/ktz_tile_<index>.tmp (named by index,
  // so equal file names never share one). The list box is the caller's.
  void AppendTileEntry(const QString& path);
  // Replaces m_pTileImage by tile t's reduced picture read from its temporary
  // file; 1, or 0 (m_pTileImage NULL) when it cannot be read. Throws
  // std::bad_alloc (m_pTileImage NULL) when it finds no memory.
  int LoadTileTemp(int t);
  // Removes every entry's temporary file (missing ones are passed over).
  void DeleteTileTemps();
  // The entry of the tile list as it is now that holds the tile the last
  // build placed in cell (an index into m_cellTiles): the same entry while
  // it still holds that picture's path, else the first entry of that path,
  // else -1 (the list that build read was cleared since).
  int CellTileEntry(std::size_t cell) const;
  // Commands (mosaic/doc_tile_commands.cpp): コマ画像リストにフォルダを追加
  // (33099, only while the list is empty), one JPEG file (33098), and
  // コマ画像リストのクリア (33100, asks first). A newly added tile on top of the
  // list becomes the current picture.
  void OnAddTileFolder();
  void OnAddTileFile();
  void OnClearTileList();
  void OnUpdateAddTileFolder(zv::CmdUI& ui);
  void OnUpdateClearTileList(zv::CmdUI& ui);

  // ---- settings and settings file (mosaic/doc_settings*.cpp) -------------
  // フォトモザイク > 設定... (33094): the settings dialog on the document's
  // values; OK copies them back, cuts the mosaic down to whole cells and marks
  // the settings as confirmed.
  void OnMosaicSettings();
  void OnUpdateMosaicSettings(zv::CmdUI& ui);
  // Whether a time-lapse capture runs, and whether the capture range window is
  // shown (the picture view's flags; false without a picture view).
  bool IsCaptureRunning() const;
  bool IsCaptureRangeShown() const;

  // ---- background picture (mosaic/doc_background.cpp) --------------------
  // ファイル > 背景画像を開く... (32899): loads the background, shows it fitted
  // in the mosaic view and offers to turn it. Earlier build snapshots are
  // removed; a file that cannot be loaded changes nothing. The update handler
  // also enables 33098 (one tile file).
  void OnOpenBackground();
  void OnUpdateOpenBackground(zv::CmdUI& ui);

  // ---- builds (mosaic/doc_build*.cpp) ------------------------------------
  // 作成（高画質モード） (33097) and 作成（高速モード） (33128): the background
  // becomes the mosaic. Refused with a message without a background or
  // without an enabled tile; an abort restores the background.
  void OnCreateHighQuality();
  void OnCreateFast();
  // Shared by 33097, 33124, 33128, 33129.
  void OnUpdateCreate(zv::CmdUI& ui);
  // Colour statistics of the enabled tiles' block means: the mean of all
  // block means of a channel, and the largest and smallest per-tile mean.
  double GetTileMeanR() const;
  double GetTileMeanG() const;
  double GetTileMeanB() const;
  double GetTileMaxR() const;
  double GetTileMinR() const;
  double GetTileMaxG() const;
  double GetTileMinG() const;
  double GetTileMaxB() const;
  double GetTileMinB() const;

  // One run of the build engine. The two builds differ in how a tile is read
  // (reduced from the whole picture, or sampled straight at the tile size);
  // a viewing pass reuses the tiles of its first pass, paints on a canvas and
  // pauses after each cell and at the end.
  struct BuildOptions {
    bool fastTiles = false;
    int progressMode = 1;
    bool viewing = false;
  };
  // Returns true when the mosaic was finished, false when refused or aborted.
  bool RunBuild(const BuildOptions& options);
  // Whether a build may start now: a background and an enabled tile exist;
  // otherwise the reason is shown (when tell) and false comes back.
  bool CanStartBuild(bool tell);
  // The 中止 request: the build stops at its next pump point. m_busy stays
  // set until the aborted build has unwound, so nothing else starts meanwhile.
  void RequestBuildAbort() { if (m_buildActive) m_abortRequested = 1; }
  int m_buildActive = 0;       // a build runs or unwinds
  int m_abortRequested = 0;    // 中止 was pressed during the running build
  // Worker threads of a build: those that read tile pictures ahead of the
  // tile pass and draw the choosers' numbers ahead of the cell pass, and (at
  // most one) that places the tiles (0: all on this thread). The result is
  // the same either way.
  int m_buildThreads = -1;     // -1: by the usable cores

  // ---- tile choosers (mosaic/doc_choosers.cpp, mosaic/doc_dot_chooser.cpp)
  int ChooseTileRGB(int col, int row, int step, int cells);
  int ChooseTileHSB(int col, int row, int step, int cells);
  int ChooseTileLimited(int col, int row, int limit);
  int ChooseTileDot(int col, int row);
  // What the draws of ChooseTileRGB (hsb false) or ChooseTileHSB read, for a
  // pass of `cells` cells; the lists point into this document.
  zv::RampedLists RampedChooserLists(int cells, bool hsb) const;
  // The rest of a chooser call once its draws are made (here or ahead of the
  // cell pass): m_distances takes the distances (when the draws kept them),
  // m_candidates the appended candidates, and the least-used tile among the
  // latest ones is returned.
  int PickDrawn(zv::ChooserDraws& draws);

  // ---- viewing, back/forward, tile mask, saving (mosaic/doc_*.cpp) -------
  // 戻る (33101) shows the background of snapshot 0, 進む (33102) the mosaic
  // of snapshot 1 (with the tile mask painted again when it is shown).
  void OnBack();
  void OnForward();
  void OnUpdateBack(zv::CmdUI& ui);
  void OnUpdateForward(zv::CmdUI& ui);
  // OnBack's work without the busy test (the builds' abort uses it): the
  // background of snapshot 0 is read whole, then shown in place of
  // m_pBackground. Null once shown; otherwise the message that says why not
  // (no memory, or a snapshot that cannot be read), with the picture shown
  // and the side as they were. dropShownForMemory (the abort, whose picture
  // is an unfinished mosaic) lets that picture go when memory is short and
  // reads once more; when that fails too, no background is left and 戻る
  // stays available to read it again.
  const char* ShowSnapshotBackground(bool dropShownForMemory = false);
  // フォトモザイクを保存... (33103): the mosaic as JPEG and, in the modes whose
  // layout can be reused, the .mix side file of the last finished build.
  void OnSaveMosaic();
  void OnUpdateSaveMosaic(zv::CmdUI& ui);
  // OnSaveMosaic's work: true once the mosaic's picture file was written.
  bool SaveMosaic();
  // The .mix path of a picture path: its extension replaced by ".mix".
  static QString MixPathFor(const QString& picturePath);
  // Tile mask (mosaic/doc_tile_mask.cpp), in the フォトモザイク menu once
  // the editing menu is attached (--editor): 33120 sets it with the mask
  // dialog and shows it, 33121 switches it off and on. ApplyTileMask paints
  // the m_maskCount first (m_maskPlace 0) or last (1) cells of the
  // processing order black on m_pBackground, starting from the unmasked copy
  // in its source buffer; the callers set m_maskShown. PaintTileMask does
  // the same on any picture: masked says whether the mask is on it already
  // (its source buffer then holds the unmasked copy).
  void OnTileMask();
  void OnToggleTileMask();
  void OnUpdateTileMask(zv::CmdUI& ui);
  void OnUpdateToggleTileMask(zv::CmdUI& ui);
  void ApplyTileMask();
  void PaintTileMask(CZvImage& picture, bool masked) const;
  // Viewing (mosaic/doc_viewing.cpp): the settings dialog, then passes of
  // pass, each followed by 戻る, counted or until 中止. A pass returns false
  // when it did not finish (refused or aborted), which ends the loop.
  void RunViewingCommand(const std::function<bool()>& pass);
  // 観賞（高画質モード） (33124) and 観賞（高速モード） (33129): the loop above
  // with passes of the high-quality or the fast build. A pass places every
  // tile with a pause, on the background or on grey, pauses at the end and
  // keeps the tile temporaries for the passes after it.
  void OnViewHighQuality();
  void OnViewFast();
  bool BuildViewingHighQuality();
  bool BuildViewingFast();

  // ---- capture commands (capture/doc_capture*.cpp) -----------------------
  // Time-lapse capture, in the editing menu's コマ撮り and on the capture
  // tool bar (both come with --editor):
  // 範囲 33079, 開始 33084, 停止 33085, 一時停止 33091 drive the picture view's
  // capture engine; 設定 33086 runs the capture settings dialog. None of them
  // runs while m_busy is set.
  void OnCaptureRange();
  void OnCaptureStart();
  void OnCaptureStop();
  void OnCapturePause();
  void OnCaptureSettings();
  void OnUpdateCaptureRange(zv::CmdUI& ui);
  void OnUpdateCaptureStart(zv::CmdUI& ui);
  void OnUpdateCaptureStop(zv::CmdUI& ui);
  void OnUpdateCapturePause(zv::CmdUI& ui);
  void OnUpdateCaptureSettings(zv::CmdUI& ui);
  // 33078: opens the capture frame window and grabs m_captureRect.
  void OnCaptureFrame();
  // 33080: chooses m_captureFolder (m_captureFolderSet is left alone).
  void OnCaptureFolder();
  // 33081: grabs frames as fast as it can into <work folder>/test<nnnnnn>.jpg
  // until 33082 stops it (or 3000 frames); 33083 pauses and resumes. It does
  // not start while m_busy is set or while it runs already.
  void OnCaptureTestLoop();
  void OnCaptureTestStop();
  void OnCaptureTestPause();
  // Bytes on the drive of dir: type 1 available to this user, 2 total, 3 free;
  // 0 for any other type or an unreadable drive.
  static quint64 GetDiskSpace(const QString& dir, int type);
  // Kilobytes available on the drive of m_captureFolder, in 64 bits; nothing
  // when that drive cannot be measured (the folder is gone, renamed or out
  // of reach), which is no drive without room.
  std::optional<qint64> GetCaptureFreeKB() const;
  void DeclareCaptureCommands();

  // ---- compose mode (app/doc_compose.cpp) --------------------------------
  // The picture as it was before compose mode began, which キャンセル gives
  // back whatever ran inside the mode: the history state whose file holds it
  // (m_composeBeforeState), or else a copy of it (m_composeBefore). Neither
  // while the mode is off.
  int m_composeBeforeState = -1;
  std::unique_ptr<CZvImage> m_composeBefore;
  // Drops that record.
  void ForgetPictureBeforeCompose();
  // Whether the history state shown still holds the picture: the picture has
  // the fingerprint it had when that state was written or read.
  bool StateShownHoldsPicture() const;
  // Records the picture as it is now as the one キャンセル gives back: the
  // state shown when its file still holds these bytes, otherwise a copy
  // (which may throw std::bad_alloc; nothing is recorded then).
  void KeepPictureBeforeCompose();
  // Ends the editor's compose mode without keeping the blend: the picture
  // recorded as compose mode began becomes the result again (without a
  // record, the overlay does), source, overlay and mask are freed, and the
  // picture view shows the result. False, with the mode's buffers as they
  // were, when the recorded state's file cannot be read back.
  // m_composeMode and the frame's tool are left to the caller.
  bool LeaveCompositeMode();
  // Leaves compose mode keeping the blend: the result becomes the newest
  // history state ("合成") through the editing frame, then source, overlay and
  // mask are freed and the mode and the frame's tool end. When the state
  // cannot be kept the mode stays on as it was; false then.
  bool KeepCompositeMode();
  // The work of the tool window's Cancel: LeaveCompositeMode, then the mode
  // and the frame's tool end. Nothing outside the mode. False (after telling
  // the user) when the picture could not be given back: the mode stays on.
  bool EndCompositeMode();
  // A command runs (an editing command, a build, or any routine that is
  // handling events at one of its pump points): nothing may then end
  // compose mode or free the picture's buffers, so the tool window's buttons
  // and the mode's commands are refused.
  bool IsCommandRunning() const;

  // ---- compose mode commands (editing/doc_compose_mode.cpp) --------------
  // 合成モード (32886): the source dialog picks an earlier state of the
  // same size; the picture then shows it blended in through a mask of 128
  // and the tool window opens.
  void OnCompositeMode();
  void OnUpdateCompositeMode(zv::CmdUI& ui);
  // 32887 inverts the mask, 初期表示に戻す (32898) makes it 128 again.
  void OnInvertMask();
  void OnResetMask();
  // Enabled exactly while the mode is on: 32887, 32898, the mask and overlay
  // files (32780, 32782, 32901, 32781) and the twelve layer commands.
  void OnUpdateCompositeTools(zv::CmdUI& ui);
  void DeclareComposeCommands();

  // ---- overlay and mask commands of 合成 > レイヤー (editing/doc_layer_commands.cpp)
  // Fixed changes of the overlay or the mask of m_pImage; no history state.
  void OnSourceToOverlay();      // 32798
  void OnOverlayShiftRGB();      // 32810
  void OnOverlayShiftCMY();      // 32811
  void OnOverlayShiftHSB();      // 32813
  void OnOverlayAverageColor();  // 32814
  void OnOverlayBlur();          // 32815
  void OnLightenOverlay();       // 32857
  void OnMaskRampUp();           // 32799
  void OnMaskRampDown();         // 32800
  void OnMaskRampRight();        // 32801
  void OnMaskRampLeft();         // 32802
  // The overlay becomes the source and the mask 255: the result shows the
  // source. Its id is the document's own (not a dialog's OK).
  void OnOverlayOnly();          // kOverlayOnlyCommand
  static constexpr int kOverlayOnlyCommand = 33200;
  void DeclareLayerCommands();

  // ---- the editor's file commands (editing/doc_editor_files.cpp) ---------
  // 32771 画像を開く...: a picture file the codec layer reads (JPEG, PNG, BMP,
  // TIFF) becomes the current picture (its result).
  void OnOpenPicture();
  // The file at path becomes the current picture through
  // ReplaceCurrentPicture; a file that cannot be read is reported
  // ("画像ファイルを開くことができませんでした。", or why: too large, or no
  // memory for it) and changes nothing. It throws nothing, so it may also
  // serve outside a command (the start-up's files).
  bool OpenPictureFile(const QString& path);
  // 32780, 32782: a BMP of the picture's size into the mask or the overlay.
  void OnOpenMaskFile();
  void OnOpenOverlayFile();
  // 別名で保存 (32900): the result as BMP, JPEG, PNG or TIFF by the extension
  // (the chosen file type's when none is typed). SavePictureAs does the work
  // and answers whether the picture was written.
  void OnSaveAs();
  bool SavePictureAs();
  void OnUpdateSaveAs(zv::CmdUI& ui);
  // 32901: a mask file replacing the mask or merged into it (CMaskOpenDlg).
  void OnOpenMaskCombined();
  // 32781: the mask as BMP.
  void OnSaveMask();
  void DeclareEditorFileCommands();
  // Format code of SaveImageFile for a file name by its extension, any
  // letter case: 0 jpg/jpeg, 1 bmp, 2 png, 3 tif/tiff; -1 for anything else.
  static int SaveFormatForPath(const QString& path);

 private:
  // The shell's rows of the command table; each command family adds its own
  // Declare...Commands() call to the constructor.
  void DeclareShellCommands();
  // Shows history state n in m_pImage; false (nothing changed) when its file
  // cannot be read.
  bool ShowHistoryState(int n);
  // The chooser helpers of mosaic/doc_choosers.cpp.
  int ChooseRamped(int col, int row, int step, int cells, bool hsb);
  int PickAmongCandidates(int appended, int wanted, int nearest);
  // A picture without history: the picture as it stands becomes state 0 with
  // the row "初期状態" (true; also when a history exists already). False, with
  // nothing recorded, when its file cannot be written. DropInitialState takes
  // such a lone state 0 back when the command that needed it fails.
  bool RecordInitialState();
  void DropInitialState();

  std::unique_ptr<zv::WorkFolder> m_work;
};
