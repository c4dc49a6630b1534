// The editor as a user goes through it, by the real handlers with scripted
// dialogs: open a picture, edit and undo, one history per picture, the
// question about unsaved edits, save as, quit, the keys and the one file menu.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/menu_builder.h"
#include "app/pixmonde_app.h"
#include "image/bmp_builder.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "res/accelerators.h"
#include "support/test_helpers.h"

namespace {

constexpr int kOpenPicture = 32771;
constexpr int kSaveAs = 32900;
constexpr int kFlipHorizontal = 32874;
constexpr int kRotateClockwise = 32967;
constexpr int kUndo = 32884;
constexpr int kRedo = 32885;
const QString kUnsaved = QStringLiteral("編集中の画像は保存されていません。保存しますか？");
const QString kMosaicUnsaved = QStringLiteral("フォトモザイクは保存されていません。保存しますか？");
const QString kNothingToUndo = QStringLiteral("初期状態です。元に戻せません。");

class EditorFlow : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    ASSERT_TRUE(dir.isValid());
    zv::WriteProfileString(QStringLiteral("editor"), QStringLiteral("last_folder"), QString());
  }
  // A w × h picture whose pixels all differ, seeded by seed.
  static std::unique_ptr<CZvImage> Photo(int w, int h, int seed) {
    return zvtest::MakeImage(w, h, [seed](int x, int y, int c) { return (x * 29 + y * 11 + c * 80 + seed) & 255; });
  }
  // Writes picture as name in format (0 JPEG, 1 BMP, 2 PNG, 3 TIFF), its
  // option dialog answered OK.
  QString Write(const QString& name, CZvImage& picture, int format) {
    const QString path = dir.filePath(name);
    if (format != 1) ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDOK); });
    EXPECT_TRUE(picture.SaveImageFile(QFile::encodeName(path).constData(), format)) << name.toStdString();
    zv::EnableMainWindow();  // as a command does after its routines
    return path;
  }
  bool Open(const QString& path) {
    ui.fileAnswers.push_back(path);
    return zv::CommandRouter::Dispatch(kOpenPicture);
  }
  // The user selects tile t in the list.
  void SelectTile(int t) {
    frame->SelectTileListEntry(t);
    frame->OnSelChangeTileList();
  }
  QByteArray Shown() { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return rows;
  }
  QStringList StateFiles() { return QDir(doc->m_workFolder).entryList({QStringLiteral("ktz_hist_*")}, QDir::Files); }
  QMenu* FileMenu() { return menuBar()->actions().front()->menu(); }
  // Opens the menus of path from the bar, the deepest last, and closes them
  // with Esc as a user backs out: the bar keeps the focus.
  void OpenAndEscape(const std::vector<QMenu*>& path) {
    menuBar()->setActiveAction(path.front()->menuAction());
    for (std::size_t i = 1; i < path.size(); ++i) path[i - 1]->setActiveAction(path[i]->menuAction());
    ASSERT_TRUE(path.back()->isVisible());
    // The window system's answers (the popup made active, and the window
    // again when it closes) come as queued events.
    QCoreApplication::processEvents();
    for (auto menu = path.rbegin(); menu != path.rend(); ++menu) QTest::keyClick(*menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(path.front()->isVisible());
    ASSERT_EQ(QApplication::activeWindow(), frame.get());
    ASSERT_EQ(QApplication::focusWidget(), menuBar());
  }
  QMenu* EditMenu() {
    for (QAction* top : menuBar()->actions())
      if (top->text() == QStringLiteral("編集")) return top->menu();
    return nullptr;
  }
  QMenuBar* menuBar() { return frame->menuBar(); }

  QTemporaryDir dir;
};

// Every format the codec layer reads opens as the current picture, named
// in the title and the bottom bar; the open dialog offers exactly those.
TEST_F(EditorFlow, EveryReadableFormatOpensAndTheDialogOffersIt) {
  auto photo = Photo(7, 5, 3);
  bmptest::BmpSpec grey;
  grey.width = 7;
  grey.height = 5;
  grey.bits = 8;
  for (int i = 0; i < 35; ++i) grey.pixels.push_back(0x010101u * std::uint32_t(i * 7));
  const QString greyPath = dir.filePath("grey.bmp");
  ASSERT_TRUE(zvtest::WriteFile(greyPath, bmptest::Build(grey)));
  const struct {
    QString path;
    bool lossless;
  } cases[] = {
      {Write("a.bmp", *photo, 1), true}, {greyPath, false},          {Write("a.jpg", *photo, 0), false},
      {Write("a.png", *photo, 2), true}, {Write("a.tif", *photo, 3), true},
  };
  for (const auto& c : cases) {
    const QString name = QFileInfo(c.path).fileName();
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(Open(c.path));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(doc->m_pImage->width, 7);
    ASSERT_EQ(doc->m_pImage->height, 5);
    if (c.lossless) {
      EXPECT_EQ(Shown(), zvtest::Bytes(*photo, photo->resultPixels));
    }
    EXPECT_EQ(frame->windowTitle(), name + QStringLiteral(" (7 × 5) - Zelvora"));
    EXPECT_EQ(frame->PictureInfoText(), name + QStringLiteral("　7 × 5 ピクセル"));
  }
  const QString filter = ui.fileRequests.front().filter;
  for (const char* type : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.tif", "*.tiff"})
    EXPECT_TRUE(filter.contains(QString::fromLatin1(type))) << type;
  EXPECT_FALSE(ui.fileRequests.front().save);
  EXPECT_NE(QFileInfo(ui.fileRequests.front().initialPath).absoluteFilePath(), QDir::currentPath());
  // The second dialog starts in the folder used last.
  EXPECT_EQ(QFileInfo(ui.fileRequests.back().initialPath).absoluteFilePath(), QFileInfo(dir.path()).absoluteFilePath());
}

TEST_F(EditorFlow, AFileThatCannotBeReadChangesNothing) {
  auto photo = Photo(6, 4, 9);
  ASSERT_TRUE(Open(Write("a.png", *photo, 2)));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  const QByteArray shown = Shown();
  const QString title = frame->windowTitle();
  QByteArray png = zvtest::ReadFile(dir.filePath("a.png"));
  png.chop(png.size() / 2);
  for (const auto& [name, data] : {std::pair{"half.png", png}, std::pair{"text.tif", QByteArray("II*\0nothing", 11)}}) {
    SCOPED_TRACE(name);
    ui.messages.clear();
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(zvtest::WriteFile(path, data));
    ASSERT_TRUE(Open(path));
    // No question about the edits: the file is refused first.
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("画像ファイルを開くことができませんでした。")});
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("水平方向に反転")}));
    EXPECT_EQ(StateFiles().size(), 2);
    EXPECT_EQ(frame->windowTitle(), title);
  }
}

// The first command on an opened picture can be undone, by its key, back
// to the bytes of the file; undo then stops at 初期状態.
TEST_F(EditorFlow, FirstCommandThenUndoGivesBackTheOpenedBytes) {
  auto photo = Photo(9, 6, 40);
  ASSERT_TRUE(Open(Write("p.png", *photo, 2)));
  const QByteArray opened = Shown();
  ASSERT_EQ(opened, zvtest::Bytes(*photo, photo->resultPixels));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  ASSERT_NE(Shown(), opened);

  frame->show();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  // The 編集 menu opened and closed with Esc first: the keys still work.
  OpenAndEscape({EditMenu()});
  ASSERT_FALSE(HasFatalFailure());
  QTest::keyClick(frame->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(), opened);
  EXPECT_EQ(doc->m_historyCurrent, 0);
  QTest::keyClick(frame->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  QTest::keyClick(frame->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(frame->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(doc->m_historyCurrent, 1);
  QTest::keyClick(frame->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(ui.messages.empty());

  // At 初期状態 undo is greyed; run all the same, it says so.
  EXPECT_FALSE(zv::CommandRouter::Query(kUndo).enabled);
  doc->OnUndo();
  EXPECT_EQ(ui.messages, std::vector<QString>{kNothingToUndo});
  EXPECT_EQ(Shown(), opened);

  // Ctrl+O asks for a picture file.
  const std::size_t asked = ui.fileRequests.size();
  QTest::keyClick(frame->windowHandle(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(ui.fileRequests.size(), asked + 1);
  EXPECT_TRUE(ui.fileRequests.back().filter.contains(QStringLiteral("*.png")));
}

class EditorTiles : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    a = Photo(6, 4, 1);
    b = Photo(5, 3, 2);
    AddTile(QStringLiteral("a.png"), 0, Write("a.png", *a, 2));
    AddTile(QStringLiteral("b.png"), 0, Write("b.png", *b, 2));
    SelectTile(0);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
    editedA = Shown();
    ui.messages.clear();
  }
  std::unique_ptr<CZvImage> a, b;
  QByteArray editedA;
};

// いいえ: tile B comes with a history of its own.
TEST_F(EditorTiles, AnotherTileAfterAnEditAsksAndNoStartsItsOwnHistory) {
  ui.messageAnswers = {zv::IDNO};
  SelectTile(1);
  EXPECT_EQ(ui.messages, std::vector<QString>{kUnsaved});
  ASSERT_EQ(doc->m_pImage->width, 5);
  EXPECT_EQ(Shown(), zvtest::Bytes(*b, b->resultPixels));
  EXPECT_EQ(doc->m_historyLast, -1);
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(StateFiles().isEmpty());
  EXPECT_TRUE(frame->IsListItemSelected(0));  // B's line (newest on top)
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("b.png (5 × 3) - Zelvora"));

  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateClockwise));
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("時計回りに90度回転")}));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_EQ(Shown(), zvtest::Bytes(*b, b->resultPixels));
  EXPECT_FALSE(zv::CommandRouter::Query(kUndo).enabled);
  doc->OnUndo();
  EXPECT_EQ(ui.messages.back(), kNothingToUndo);
  EXPECT_EQ(doc->m_pImage->width, 5);
}

// キャンセル: A stays, edited, with its rows and files; its line stays selected.
TEST_F(EditorTiles, CancelKeepsTheEditedTileAndItsHistory) {
  const QStringList files = StateFiles();
  ui.messageAnswers = {zv::IDCANCEL};
  SelectTile(1);
  EXPECT_EQ(ui.messages, std::vector<QString>{kUnsaved});
  EXPECT_EQ(Shown(), editedA);
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("初期状態"), QStringLiteral("水平方向に反転")}));
  EXPECT_EQ(StateFiles(), files);
  EXPECT_TRUE(frame->IsListItemSelected(1));  // A's line
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_EQ(Shown(), zvtest::Bytes(*a, a->resultPixels));

  // Back at the picture as it came, nothing is unsaved: B comes without a question.
  ui.messages.clear();
  SelectTile(1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(doc->m_pImage->width, 5);
}

// はい saves the edits first; a save that does not happen keeps everything.
TEST_F(EditorTiles, YesSavesTheEditsBeforeTheNextTile) {
  ui.messageAnswers = {zv::IDYES};
  ui.fileAnswers = {QString()};  // save-as cancelled
  SelectTile(1);
  EXPECT_EQ(Shown(), editedA);
  EXPECT_EQ(doc->m_historyLast, 1);

  ui.messageAnswers = {zv::IDYES};
  ui.fileAnswers = {dir.filePath("edited.png")};
  ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDOK); });  // PNG options
  SelectTile(1);
  EXPECT_EQ(doc->m_pImage->width, 5);
  CZvImage back;
  ASSERT_TRUE(back.LoadFile(QFile::encodeName(dir.filePath("edited.png")).constData()));
  EXPECT_EQ(zvtest::Bytes(back, back.resultPixels), editedA);
}

// Closing the window with unsaved edits or an unsaved mosaic asks first.
TEST_F(EditorFlow, ClosingAsksAboutUnsavedEditsAndMosaics) {
  const struct {
    bool mosaic;
    int answer;
    bool closes;
  } cases[] = {
      {false, zv::IDCANCEL, false}, {false, zv::IDNO, true}, {false, zv::IDYES, true},
      {true, zv::IDCANCEL, false},  {true, zv::IDNO, true},  {true, zv::IDYES, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mosaic ? "mosaic " : "picture ") << c.answer);
    // A fresh, edited picture (or an unsaved mosaic) in an open window.
    ui.messageAnswers = {zv::IDNO};
    ASSERT_TRUE(doc->ReplaceCurrentPicture(Photo(6, 4, n)));
    const QString saved = dir.filePath(QStringLiteral("saved%1.%2").arg(++n).arg(c.mosaic ? "jpg" : "png"));
    if (c.mosaic) {
      delete doc->m_pBackground;
      doc->m_pBackground = Photo(8, 8, n).release();
      doc->m_hasSnapshot1 = 1;
      doc->m_showingBackground = 0;
      doc->m_mosaicUnsaved = 1;
    } else {
      ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
    }
    const QByteArray edited = Shown();
    frame->show();
    ui.messages.clear();
    ui.messageAnswers = {c.answer};
    if (c.answer == zv::IDYES) {
      ui.fileAnswers = {saved};
      if (!c.mosaic) ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDOK); });
    }
    EXPECT_EQ(frame->close(), c.closes);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0], c.mosaic ? kMosaicUnsaved : kUnsaved);
    EXPECT_EQ(QFile::exists(saved), c.answer == zv::IDYES);
    if (c.answer == zv::IDYES && !c.mosaic) {
      CZvImage back;
      ASSERT_TRUE(back.LoadFile(QFile::encodeName(saved).constData()));
      EXPECT_EQ(zvtest::Bytes(back, back.resultPixels), edited);
    }
    if (!c.closes) {
      EXPECT_EQ(Shown(), edited);
      EXPECT_EQ(doc->m_historyLast, c.mosaic ? -1 : 1);
    }
    doc->m_mosaicUnsaved = 0;
  }
  // Once saved nothing is asked; nor when the program is told to end by a signal.
  ui.messages.clear();
  frame->show();
  EXPECT_TRUE(frame->close());
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  CPixmondeApp app;
  app.EndFromOutside();
  frame->show();
  EXPECT_TRUE(frame->close());
  EXPECT_TRUE(ui.messages.empty());
}

// Undo back to the state saved makes the picture saved again; a new command
// after undoing past the saved state leaves no saved state.
TEST_F(EditorFlow, UnsavedFollowsTheHistoryAndTheSave) {
  ASSERT_TRUE(doc->ReplaceCurrentPicture(Photo(6, 4, 5)));
  EXPECT_FALSE(doc->IsPictureModified());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kFlipHorizontal));
  EXPECT_TRUE(doc->IsPictureModified());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_FALSE(doc->IsPictureModified());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRedo));
  ui.fileAnswers = {dir.filePath("s.bmp")};
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kSaveAs));
  EXPECT_FALSE(doc->IsPictureModified());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("s.bmp (6 × 4) - Zelvora"));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_TRUE(doc->IsPictureModified());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRotateClockwise));  // drops the saved state 1
  EXPECT_TRUE(doc->IsPictureModified());
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_TRUE(doc->IsPictureModified());  // state 0 is not what was saved
}

// 別名で保存: the chosen type gives the extension of a bare name, a typed one
// wins; the dialog starts at the picture's own file.
TEST_F(EditorFlow, SaveAsTakesTheChosenTypesExtensionUnlessOneIsTyped) {
  auto photo = Photo(7, 3, 60);
  ASSERT_TRUE(Open(Write("src.png", *photo, 2)));
  const QString pngType = QStringLiteral("PNGファイル(*.png) (*.png)");
  const struct {
    QString type;
    const char* typed;
    const char* written;
    bool asksOptions;
  } cases[] = {
      {pngType, "bare", "bare.png", true},
      {pngType, "typed.bmp", "typed.bmp", false},
      {QStringLiteral("Jpegファイル(*.jpg) (*.jpg)"), "photo", "photo.jpg", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const int dialogs = ui.dialogsShown;
    ui.filterAnswers = {c.type};
    ui.fileAnswers = {dir.filePath(QString::fromLatin1(c.typed))};
    if (c.asksOptions) ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDOK); });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kSaveAs));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.dialogsShown - dialogs, c.asksOptions ? 1 : 0);
    const QString written = dir.filePath(QString::fromLatin1(c.written));
    ASSERT_TRUE(QFile::exists(written));
    if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written)) {
      EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.typed))));
    }
    CZvImage back;
    ASSERT_TRUE(back.LoadFile(QFile::encodeName(written).constData()));
    if (QString::fromLatin1(c.written).endsWith(QStringLiteral(".png"))) {
      EXPECT_EQ(zvtest::Bytes(back, back.resultPixels), zvtest::Bytes(*photo, photo->resultPixels));
    }
  }
  // The first dialog started at src.png, showing PNG; each later one at the file saved last.
  ASSERT_EQ(ui.fileRequests.size(), 4u);
  EXPECT_EQ(ui.fileRequests[1].initialPath, QFileInfo(dir.filePath("src.png")).absoluteFilePath());
  EXPECT_EQ(ui.fileRequests[1].selectedFilter, pngType);
  EXPECT_EQ(ui.fileRequests[2].initialPath, QFileInfo(dir.filePath("bare.png")).absoluteFilePath());

  // A picture of no file starts in the folder used last, named 名称未設定.
  ui.messageAnswers = {zv::IDNO};
  ASSERT_TRUE(doc->ReplaceCurrentPicture(Photo(3, 3, 0)));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kSaveAs));  // cancelled
  EXPECT_EQ(ui.fileRequests.back().initialPath, QFileInfo(dir.path()).absoluteFilePath() + QStringLiteral("/名称未設定"));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("名称未設定 (3 × 3) - Zelvora"));
}

// With the editor there is one ファイル menu: the picture items on top, then
// the mosaic's; each item shows its key and keeps its update rule.
TEST_F(EditorFlow, OneFileMenuHoldsBothSetsOfItemsWithTheirKeys) {
  QStringList titles;
  for (QAction* top : menuBar()->actions()) titles << top->text();
  EXPECT_EQ(titles.count(QStringLiteral("ファイル")), 1);
  EXPECT_FALSE(titles.contains(QStringLiteral("ﾌｧｲﾙ(&F)")));
  std::vector<int> ids;
  for (QAction* item : FileMenu()->actions()) ids.push_back(zv::CommandId(item));
  EXPECT_EQ(ids, (std::vector<int>{32797, kOpenPicture, kSaveAs, 0, 32780, 32901, 32781, 32782, 0, 32899, 33099,
                                    33100, 0, 33103, 0, 57665}));

  const auto action = [&](int id) -> QAction* {
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
      for (QAction* item : menu->actions())
        if (zv::CommandId(item) == id) return item;
    return nullptr;
  };
  // The item shows its first key where a menu shows keys; the window's
  // accelerator holds it.
  const QString ctrl = QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText).chopped(1);
  const struct {
    int id;
    QString text;
  } shown[] = {
      {kOpenPicture, QStringLiteral("画像を開く...\t") + ctrl + QStringLiteral("O")},
      {kUndo, QStringLiteral("元に戻す\t") + ctrl + QStringLiteral("Z")},
      {kRedo, QStringLiteral("やり直す\t") + ctrl + QStringLiteral("Y")},
      {kSaveAs, QStringLiteral("別名で保存")},
  };
  for (const auto& item : shown) {
    ASSERT_NE(action(item.id), nullptr) << item.id;
    EXPECT_EQ(action(item.id)->text(), item.text);
    EXPECT_TRUE(action(item.id)->shortcuts().isEmpty());
  }

  emit FileMenu()->aboutToShow();
  EXPECT_TRUE(action(kOpenPicture)->isEnabled());
  EXPECT_FALSE(action(kSaveAs)->isEnabled());  // no picture yet
  doc->m_pImage = Photo(2, 2, 0).release();
  emit FileMenu()->aboutToShow();
  EXPECT_TRUE(action(kSaveAs)->isEnabled());
}

// Each key of the window is held by one action alone, and runs its command
// after any menu, nested ones too, was opened from the bar and closed with
// Esc (the bar then keeps the focus); Qt reports no ambiguous key.
TEST_F(EditorFlow, EveryKeyRunsItsCommandAfterAnyMenuWasClosedWithEsc) {
  static QStringList reports;
  static QtMessageHandler previous = nullptr;
  reports.clear();
  previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("Ambiguous shortcut"))) reports << text;
    if (previous) previous(type, context, text);
  });
  struct HandlerBack {
    ~HandlerBack() { qInstallMessageHandler(previous); }
  } handlerBack;

  std::map<QString, int> holders;
  for (QAction* action : frame->findChildren<QAction*>())
    for (const QKeySequence& key : action->shortcuts()) ++holders[key.toString()];
  for (QShortcut* shortcut : frame->findChildren<QShortcut*>()) ++holders[shortcut->key().toString()];
  const std::vector<res::Accelerator>& keys = *res::LoadAccelerators(res::IDR_MAIN_ACCEL);
  EXPECT_EQ(holders.size(), keys.size());
  for (const auto& [key, count] : holders) EXPECT_EQ(count, 1) << key.toStdString();

  // In place of the handlers, a target that notes which command each key
  // reaches (cut, copy and paste have none).
  struct Recorder : zv::CommandTarget {
    explicit Recorder(const std::vector<res::Accelerator>& keys) {
      for (const res::Accelerator& key : keys) OnRange(key.id, key.id, [this](int id) { ran.push_back(id); });
    }
    std::vector<int> ran;
  } recorder(keys);
  zv::CommandRouter::SetChain([&recorder] { return std::vector<zv::CommandTarget*>{&recorder}; });
  struct ChainBack {
    ~ChainBack() { zv::CommandRouter::SetChain(nullptr); }
  } chainBack;
  std::vector<int> expected;
  for (const res::Accelerator& key : keys) expected.push_back(key.id);

  // Every menu by its path from the bar.
  std::vector<std::vector<QMenu*>> paths;
  std::function<void(std::vector<QMenu*>)> collect = [&](std::vector<QMenu*> path) {
    paths.push_back(path);
    for (QAction* item : path.back()->actions())
      if (item->menu()) {
        std::vector<QMenu*> deeper = path;
        deeper.push_back(item->menu());
        collect(deeper);
      }
  };
  for (QAction* top : menuBar()->actions()) collect({top->menu()});
  ASSERT_GE(paths.size(), 10u);

  frame->show();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  for (const std::vector<QMenu*>& path : paths) {
    QString where;
    for (QMenu* menu : path) where += menu->title() + QStringLiteral(" > ");
    SCOPED_TRACE(where.toStdString());
    OpenAndEscape(path);
    ASSERT_FALSE(HasFatalFailure());
    recorder.ran.clear();
    for (const res::Accelerator& key : keys)
      QTest::keyClick(frame->windowHandle(), Qt::Key(key.key), Qt::KeyboardModifiers(key.modifiers));
    EXPECT_EQ(recorder.ran, expected);
    QTest::keyClick(menuBar(), Qt::Key_Escape);  // the bar lets the focus go
  }
  EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
