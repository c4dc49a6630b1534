// The picture view: zoom and scroll sizes, the fit setting, painting, the
// context menu, display modes and printing.
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

constexpr QRgb kGrey = 0xFF808080;

// A picture whose pixel at (x, y from the top) has red x, green y (both
// modulo 256) and blue 7.
CZvImage* Gradient(int w, int h) {
  return zvtest::MakeImage(w, h, [h](int x, int row, int c) { return c == 0 ? 7 : (c == 1 ? h - 1 - row : x) % 256; })
      .release();
}
QRgb At(int x, int y) { return qRgb(x % 256, y % 256, 7); }

void RightClick(QWidget* target, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
}

// The message of a print that could not be made into pdf.
QString NotPrinted(const QString& pdf) { return QStringLiteral("印刷できませんでした。\n”") + pdf + QStringLiteral("”"); }

struct PictureView : ::testing::Test {
  PictureView() {
    zv::CommandRouter::SetChain([this] { return std::vector<zv::CommandTarget*>{&view, &doc}; });
    view.resize(200, 300);
    view.show();
    view.OnInitialUpdate();
  }
  ~PictureView() override { zv::CommandRouter::SetChain({}); }
  void SetPicture(CZvImage* image) {
    delete doc.m_pImage;
    doc.m_pImage = image;
    view.UpdateZoom();
    view.UpdateScrollSizes();
  }
  QImage Shown() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QString FitProfile() { return zv::GetProfileString("view", "sFit", "unset"); }
  // The print dialog's answer: print to the PDF file pdf.
  void PrintTo(const QString& pdf) {
    ui.dialogHandlers.push_back([pdf](QDialog& dialog) {
      auto* print = qobject_cast<QPrintDialog*>(&dialog);
      EXPECT_NE(print, nullptr);
      if (!print) return 0;
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(pdf);
      return 1;
    });
  }
  std::vector<QString> Told() const { return ui.messages; }

  zv::UiScript ui;
  CPixmondeDoc doc;
  CPixmondeView view;
};

TEST_F(PictureView, FitAndActualSizeSetZoomScrollSizeAndProfile) {
  SetPicture(Gradient(400, 300));
  ASSERT_EQ(view.viewport()->size(), QSize(200, 300));

  EXPECT_TRUE(zv::CommandRouter::Dispatch(32880));
  EXPECT_FLOAT_EQ(view.m_zoom, 0.5f);
  EXPECT_EQ(view.GetImageRect(), (CRect{0, 0, 200, 150}));
  EXPECT_EQ(view.ScrollTotalSize(), QSize(0, 0));
  EXPECT_EQ(FitProfile(), "TRUE");
  EXPECT_TRUE(zv::CommandRouter::Query(32880).checked);

  // Already fitting: nothing runs, nothing is written.
  zv::WriteProfileString("view", "sFit", "marker");
  zv::CommandRouter::Dispatch(32880);
  EXPECT_EQ(FitProfile(), "marker");

  EXPECT_TRUE(zv::CommandRouter::Dispatch(32881));
  EXPECT_FLOAT_EQ(view.m_zoom, 1.0f);
  EXPECT_EQ(view.ScrollTotalSize(), QSize(400, 300));  // the whole picture, last row and column included
  EXPECT_EQ(FitProfile(), "FALSE");
  EXPECT_TRUE(zv::CommandRouter::Query(32881).checked);
}

TEST_F(PictureView, WithoutAPictureFitIsGreyedAndAnEmptyPictureCountsAsNone) {
  EXPECT_FALSE(zv::CommandRouter::Query(32880).enabled);
  EXPECT_FALSE(zv::CommandRouter::Query(32881).enabled);
  SetPicture(new CZvImage);  // 0 × 0, as a failed load leaves it
  EXPECT_FALSE(zv::CommandRouter::Query(32880).enabled);
  view.m_bFit = 1;
  view.UpdateZoom();
  view.UpdateScrollSizes();
  EXPECT_FLOAT_EQ(view.m_zoom, 1.0f);
  EXPECT_EQ(view.ScrollTotalSize(), QSize(0, 0));
  EXPECT_TRUE(view.GetImageRect().IsRectEmpty());
  EXPECT_EQ(Shown().pixel(5, 5), kGrey);
}

TEST_F(PictureView, PaintsFittedAndScrolledPicturesOverGrey) {
  SetPicture(Gradient(400, 300));
  // Zoom 0.5: screen pixel (x, y) shows picture column 2x and, rows being
  // sampled from the bottom, picture row 299 - 2 × (149 - y).
  zv::CommandRouter::Dispatch(32880);
  QImage shown = Shown();
  EXPECT_EQ(shown.pixel(10, 20), At(20, 41));
  EXPECT_EQ(shown.pixel(199, 149), At(398, 299));
  EXPECT_EQ(shown.pixel(10, 150), kGrey);

  zv::CommandRouter::Dispatch(32881);
  QCoreApplication::processEvents();
  view.horizontalScrollBar()->setValue(30);
  view.verticalScrollBar()->setValue(5);
  shown = Shown();
  EXPECT_EQ(shown.pixel(0, 0), At(30, 5));
  EXPECT_EQ(shown.pixel(100, 50), At(130, 55));
  // Scrolled to the far corner, the picture's last column and row show.
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  shown = Shown();
  EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), At(399, 299));
}

TEST_F(PictureView, InitialUpdateResetsZoomAndRefitsAnExistingPicture) {
  view.m_captureActive = 1;
  view.m_frameCount = 9;
  view.m_displayMode = 2;
  view.OnInitialUpdate();
  EXPECT_FLOAT_EQ(view.m_zoom, 1.0f);
  EXPECT_EQ(view.m_captureActive, 0);
  EXPECT_EQ(view.m_frameCount, 0);
  EXPECT_EQ(view.m_displayMode, 2);  // kept, as is the fit mode

  view.m_bFit = 1;
  doc.m_pImage = Gradient(100, 100);
  view.OnInitialUpdate();
  EXPECT_FLOAT_EQ(view.m_zoom, 2.0f);
  EXPECT_EQ(view.ScrollTotalSize(), QSize(0, 0));
}

TEST_F(PictureView, ResizingRefitsThePicture) {
  SetPicture(Gradient(400, 300));
  zv::CommandRouter::Dispatch(32880);
  view.resize(100, 300);
  EXPECT_FLOAT_EQ(view.m_zoom, 0.25f);
}

TEST_F(PictureView, RightButtonMenuOnlyWithAPictureAndNoCaptureRun) {
  RightClick(view.viewport(), QPoint(5, 5));
  EXPECT_TRUE(ui.popupMenus.empty());

  SetPicture(Gradient(40, 30));
  view.m_captureActive = 1;
  RightClick(view.viewport(), QPoint(5, 5));
  EXPECT_TRUE(ui.popupMenus.empty());

  view.m_captureActive = 0;
  ui.popupAnswers.push_back(32880);
  RightClick(view.viewport(), QPoint(5, 5));
  ASSERT_EQ(ui.popupMenus.size(), 1u);
  EXPECT_EQ(ui.popupMenus[0], (QStringList{"画面にフィット", "等倍で表示"}));
  EXPECT_EQ(view.m_bFit, 1);
}

TEST_F(PictureView, DisplayModesAreForComposeModeOnly) {
  SetPicture(Gradient(40, 30));
  const struct {
    int id;
    int mode;
  } cases[] = {{32790, 1}, {32788, 2}, {32789, 3}, {32787, 4}};
  for (const auto& c : cases) EXPECT_FALSE(zv::CommandRouter::Query(c.id).enabled) << c.id;
  doc.m_composeMode = 1;
  for (const auto& c : cases) {
    EXPECT_TRUE(zv::CommandRouter::Dispatch(c.id));
    EXPECT_EQ(view.m_displayMode, c.mode);
    for (const auto& other : cases) EXPECT_EQ(zv::CommandRouter::Query(other.id).checked, other.id == c.id);
  }
  // A missing buffer draws only grey.
  view.m_displayMode = 2;
  EXPECT_EQ(Shown().pixel(3, 3), kGrey);
}

TEST_F(PictureView, PrintingScalesThePictureToThePage) {
  SetPicture(zvtest::MakeSolid(100, 50, 255, 0, 0).release());
  QImage page(200, 400, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    view.PrintPicture(painter, page.size());
  }
  // 2× wide, centred vertically: rows 150..249 are red.
  EXPECT_EQ(page.pixel(0, 150), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(199, 249), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(100, 149), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(100, 250), qRgb(255, 255, 255));
}

TEST_F(PictureView, PrintCommandPrintsThroughThePrintDialog) {
  SetPicture(zvtest::MakeSolid(100, 50, 255, 0, 0).release());
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  PrintTo(pdf);
  EXPECT_TRUE(zv::CommandRouter::Dispatch(57607));  // Ctrl+P
  EXPECT_EQ(ui.dialogsShown, 1);
  EXPECT_TRUE(zvtest::ReadFile(pdf).startsWith("%PDF"));
  EXPECT_TRUE(ui.messages.empty());

  // Cancelled: nothing printed.
  QFile::remove(pdf);
  zv::CommandRouter::Dispatch(57607);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(ui.messages.empty());
}

// A print that cannot be made says so and names its file; one into the
// user's own folder writes the file and says nothing. Root passes over file
// modes: the prints run as an ordinary user.
TEST_F(PictureView, APrintThatCannotBeMadeSaysSo) {
  SetPicture(zvtest::MakeSolid(100, 50, 255, 0, 0).release());
  QTemporaryDir dir;
  const zvtest::OrdinaryUserRun run = zvtest::RunAsOrdinaryUser(dir.path(), [&] {
    std::vector<std::string> failures;
    const QString locked = dir.filePath("locked");
    if (!QDir(dir.path()).mkdir("locked") || chmod(QFile::encodeName(locked).constData(), 0555) != 0)
      return std::vector<std::string>{"set-up"};
    if (::geteuid() == 0 || zvtest::WriteFile(locked + "/probe", "x"))
      return std::vector<std::string>{"the folder without write permission can be written: not an ordinary user"};
    const struct {
      QString pdf;
      bool goesOut;
    } cases[] = {
        {locked + "/out.pdf", false},
        {dir.filePath("none/out.pdf"), false},
        {dir.filePath("out.pdf"), true},
    };
    for (const auto& c : cases) {
      const std::string name = c.pdf.toStdString() + ": ";
      ui.messages.clear();
      PrintTo(c.pdf);
      if (!zv::CommandRouter::Dispatch(57607) || ui.dialogsShown == 0) failures.push_back(name + "no print dialog");
      ui.dialogsShown = 0;
      const QByteArray written = zvtest::ReadFile(c.pdf);
      if (c.goesOut) {
        if (!written.startsWith("%PDF") || written.size() < 100) failures.push_back(name + "no PDF written");
        if (!ui.messages.empty()) failures.push_back(name + "a message: " + ui.messages[0].toStdString());
      } else {
        if (QFile::exists(c.pdf)) failures.push_back(name + "a file was made");
        if (Told() != std::vector<QString>{NotPrinted(c.pdf)})
          failures.push_back(name + "not the message alone: " +
                             QStringList(ui.messages.begin(), ui.messages.end()).join(" | ").toStdString());
      }
    }
    return failures;
  });
  if (!run.ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// The preview draws its pages as often as it likes without a word; a print
// made from it that cannot be made is told once, after the dialog.
TEST_F(PictureView, PrintFromThePreview) {
  SetPicture(zvtest::MakeSolid(100, 50, 255, 0, 0).release());
  QTemporaryDir dir;
  const struct {
    QString pdf;
    bool print;
    std::vector<QString> told;
  } cases[] = {
      {dir.filePath("none/out.pdf"), false, {}},
      {dir.filePath("none/out.pdf"), true, {NotPrinted(dir.filePath("none/out.pdf"))}},
      {dir.filePath("out.pdf"), true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf.toStdString() + (c.print ? " printed" : " previewed"));
    ui.messages.clear();
    int drawn = 0;
    ui.dialogHandlers.push_back([&](QDialog& dialog) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
      auto* pages = dialog.findChild<QPrintPreviewWidget*>();
      if (!preview || !pages) return 0;
      preview->printer()->setOutputFormat(QPrinter::PdfFormat);
      preview->printer()->setOutputFileName(c.pdf);
      QObject::connect(preview, &QPrintPreviewDialog::paintRequested, [&drawn] { ++drawn; });
      for (int i = 0; i < 3; ++i) pages->updatePreview();
      if (!c.print) return 0;
      pages->print();  // as the dialog's print button does, which then accepts
      return 1;
    });
    EXPECT_TRUE(zv::CommandRouter::Dispatch(57609));
    EXPECT_EQ(drawn, c.print ? 4 : 3);
    EXPECT_EQ(Told(), c.told);
    EXPECT_EQ(zvtest::ReadFile(c.pdf).startsWith("%PDF"), c.print && c.told.empty());
  }
}

}  // namespace
