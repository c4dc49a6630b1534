// The picture view: zoom and scroll sizes, the fit setting, painting, the
// context menu, display modes and printing.
#include <sys/mount.h>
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
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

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

// A PDF written to its end.
bool IsWholePdf(const QByteArray& pdf) { return pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"); }

// A PDF with its creation time left out: two prints of one page differ in nothing else.
QByteArray Timeless(QByteArray pdf) {
  static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
  return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

// The pictures in a PDF, decoded: JPEGs, or deflated grey or RGB samples
// (a null image for one that cannot be decoded).
std::vector<QImage> PicturesIn(const QByteArray& pdf) {
  std::vector<QImage> pictures;
  for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0; at = pdf.indexOf("/Subtype /Image", at + 1)) {
    const qsizetype start = pdf.indexOf("stream\n", at);
    const QString head = QString::fromLatin1(pdf.mid(at, start - at));
    const QByteArray samples = pdf.mid(start + 7, pdf.indexOf("endstream", start) - start - 7);
    if (head.contains(QStringLiteral("/DCTDecode"))) {
      pictures.push_back(QImage::fromData(samples, "JPEG"));
      continue;
    }
    const int w = QRegularExpression(QStringLiteral("/Width (\\d+)")).match(head).captured(1).toInt();
    const int h = QRegularExpression(QStringLiteral("/Height (\\d+)")).match(head).captured(1).toInt();
    const int channels = head.contains(QStringLiteral("/DeviceGray")) ? 1 : 3;
    const qsizetype size = qsizetype(w) * h * channels;
    QByteArray sized(4, '\0');  // qUncompress takes the length first
    for (int i = 0; i < 4; ++i) sized[i] = char((size >> (24 - 8 * i)) & 0xFF);
    const QByteArray raw = qUncompress(sized + samples);
    QImage picture;
    if (w > 0 && h > 0 && raw.size() >= size) {
      picture = QImage(w, h, QImage::Format_RGB32);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const auto* p = reinterpret_cast<const uchar*>(raw.constData()) + (qsizetype(y) * w + x) * channels;
          picture.setPixel(x, y, channels == 1 ? qRgb(p[0], p[0], p[0]) : qRgb(p[0], p[1], p[2]));
        }
    }
    pictures.push_back(picture);
  }
  return pictures;
}

// Everything in folder, hidden entries too.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::string Joined(const std::vector<QString>& texts) {
  return QStringList(texts.begin(), texts.end()).join(QStringLiteral(" | ")).toStdString();
}

// A tmpfs of size bytes on folder while alive; WhyNot() is empty when it is there.
class ScratchTmpfs {
 public:
  ScratchTmpfs(const QString& folder, int size) : path_(QFile::encodeName(folder)) {
    if (::geteuid() != 0) {
      whyNot_ = "only root mounts a file system here";
      return;
    }
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
    if (::mount("tmpfs", path_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
      whyNot_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
  ~ScratchTmpfs() {
    if (whyNot_.empty()) ::umount2(path_.constData(), MNT_DETACH);
  }
  ScratchTmpfs(const ScratchTmpfs&) = delete;
  ScratchTmpfs& operator=(const ScratchTmpfs&) = delete;
  const std::string& WhyNot() const { return whyNot_; }

 private:
  QByteArray path_;
  std::string whyNot_;
};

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
  // The print dialog's answer: print to the PDF file pdf, with the printer
  // set up further by setUp.
  void PrintTo(const QString& pdf, const std::function<void(QPrinter&)>& setUp = {}) {
    ui.dialogHandlers.push_back([pdf, setUp](QDialog& dialog) {
      auto* print = qobject_cast<QPrintDialog*>(&dialog);
      EXPECT_NE(print, nullptr);
      if (!print) return 0;
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(pdf);
      if (setUp) setUp(*print->printer());
      return 1;
    });
  }
  // The preview's answer: its print button, printing to the PDF file pdf.
  void PrintFromPreviewTo(const QString& pdf) {
    ui.dialogHandlers.push_back([pdf](QDialog& dialog) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
      auto* pages = dialog.findChild<QPrintPreviewWidget*>();
      EXPECT_TRUE(preview && pages);
      if (!preview || !pages) return 0;
      preview->printer()->setOutputFormat(QPrinter::PdfFormat);
      preview->printer()->setOutputFileName(pdf);
      pages->print();  // as the dialog's print button does, which then accepts
      return 1;
    });
  }
  // Prints a 1200 × 900 picture to out.pdf in folder, where there is no room
  // for its PDF (12 KiB): by Ctrl+P and from the preview, into no file and
  // over a whole PDF of a small picture printed there first. The failures
  // seen, a line each.
  std::vector<std::string> PrintOnAFullDisk(const QString& folder) {
    std::vector<std::string> failures;
    const QString pdf = folder + QStringLiteral("/out.pdf");
    const struct {
      const char* name;
      int command;
      bool overEarlier;
    } cases[] = {
        {"Ctrl+P", 57607, false},
        {"Ctrl+P over a PDF", 57607, true},
        {"the preview", 57609, false},
        {"the preview over a PDF", 57609, true},
    };
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + ": ";
      QFile::remove(pdf);
      ui.messages.clear();
      QByteArray earlier;
      if (c.overEarlier) {
        SetPicture(zvtest::MakeSolid(100, 50, 255, 0, 0).release());
        PrintTo(pdf);
        zv::CommandRouter::Dispatch(57607);
        earlier = zvtest::ReadFile(pdf);
        if (!IsWholePdf(earlier) || !ui.messages.empty()) {
          failures.push_back(name + "the small picture's PDF was not printed: " + Joined(ui.messages));
          continue;
        }
      }
      SetPicture(Gradient(1200, 900));
      if (c.command == 57607)
        PrintTo(pdf);
      else
        PrintFromPreviewTo(pdf);
      if (!zv::CommandRouter::Dispatch(c.command)) failures.push_back(name + "the command did not run");
      if (Told() != std::vector<QString>{NotPrinted(pdf)})
        failures.push_back(name + "not told once: " + Joined(Told()));
      if (QFile::exists(pdf) != c.overEarlier || zvtest::ReadFile(pdf) != earlier)
        failures.push_back(name + "the file is not as it was: " + std::to_string(zvtest::ReadFile(pdf).size()) +
                           " bytes");
      const QStringList expected = c.overEarlier ? QStringList{QStringLiteral("out.pdf")} : QStringList{};
      if (Entries(folder) != expected) failures.push_back(name + "left: " + Entries(folder).join(' ').toStdString());
    }
    return failures;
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
  EXPECT_TRUE(IsWholePdf(zvtest::ReadFile(pdf)));
  EXPECT_TRUE(ui.messages.empty());

  // Cancelled: nothing printed.
  QFile::remove(pdf);
  zv::CommandRouter::Dispatch(57607);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(ui.messages.empty());
}

// A print that cannot be made says so and names its file; one into the
// user's own folder writes the file and says nothing, and one over the
// user's own PDF keeps its mode. Root passes over file modes: the prints run
// as an ordinary user.
TEST_F(PictureView, PrintsToFilesAsAnOrdinaryUser) {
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
      mode_t earlierMode;  // of a file there before, 0 for none
    } cases[] = {
        {locked + "/out.pdf", false, 0},
        {dir.filePath("none/out.pdf"), false, 0},
        {dir.filePath("out.pdf"), true, 0},
        {dir.filePath("own.pdf"), true, 0640},
    };
    for (const auto& c : cases) {
      const std::string name = c.pdf.toStdString() + ": ";
      ui.messages.clear();
      if (c.earlierMode != 0 && (!zvtest::WriteFile(c.pdf, "an earlier PDF") ||
                                 chmod(QFile::encodeName(c.pdf).constData(), c.earlierMode) != 0)) {
        failures.push_back(name + "set-up");
        continue;
      }
      PrintTo(c.pdf);
      if (!zv::CommandRouter::Dispatch(57607) || ui.dialogsShown == 0) failures.push_back(name + "no print dialog");
      ui.dialogsShown = 0;
      const QByteArray written = zvtest::ReadFile(c.pdf);
      if (c.goesOut) {
        if (!IsWholePdf(written) || written.size() < 100) failures.push_back(name + "no whole PDF written");
        if (!ui.messages.empty()) failures.push_back(name + "a message: " + Joined(ui.messages));
        struct stat st {};
        if (c.earlierMode != 0 &&
            (stat(QFile::encodeName(c.pdf).constData(), &st) != 0 || (st.st_mode & 07777) != c.earlierMode ||
             st.st_uid != ::geteuid()))
          failures.push_back(name + "mode or owner not kept: " + std::to_string(st.st_mode & 07777));
      } else {
        if (QFile::exists(c.pdf)) failures.push_back(name + "a file was made");
        if (Told() != std::vector<QString>{NotPrinted(c.pdf)})
          failures.push_back(name + "not the message alone: " + Joined(ui.messages));
      }
    }
    if (Entries(dir.path()) != QStringList{"locked", "out.pdf", "own.pdf"})
      failures.push_back("left in the folder: " + Entries(dir.path()).join(' ').toStdString());
    return failures;
  });
  if (!run.ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// A disk without room for the PDF: the print says so, leaves no cut file and
// keeps an earlier PDF byte for byte. Here the disk takes no file past
// 12 KiB (a file size limit, for root and ordinary users alike); below, a
// real file system.
TEST_F(PictureView, APrintToAFullDiskSaysSoAndKeepsTheEarlierFile) {
  QTemporaryDir dir;
  std::vector<std::string> failures;
  {
    const zvtest::ScopedFileSizeLimit full(12 * 1024);
    failures = PrintOnAFullDisk(dir.path());
  }
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// The same on a tmpfs of 16 KiB (12 KiB free once the small picture's PDF
// is there), mounted by root, that an ordinary user prints to.
TEST_F(PictureView, APrintToAFullFileSystemSaysSoAndKeepsTheEarlierFile) {
  QTemporaryDir dir;
  const ScratchTmpfs disk(dir.path(), 16 * 1024);
  if (!disk.WhyNot().empty())
    GTEST_SKIP() << disk.WhyNot() << " (APrintToAFullDiskSaysSoAndKeepsTheEarlierFile covers a full disk without one)";
  const zvtest::OrdinaryUserRun run =
      zvtest::RunAsOrdinaryUser(dir.path(), [&] { return PrintOnAFullDisk(dir.path()); });
  if (!run.ran) GTEST_SKIP() << "cannot run as an ordinary user: " << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// A print to a file is the PDF the printer itself would have written, with
// the page size, orientation, margins, resolution and names set in the
// dialog; set to grey, it shows the picture in grey.
TEST_F(PictureView, APrintToAFileIsThePdfThePrinterWouldWrite) {
  SetPicture(Gradient(300, 200));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  const struct {
    const char* name;
    std::function<void(QPrinter&)> setUp;
  } cases[] = {
      {"as the dialog opens", [](QPrinter&) {}},
      {"A5 landscape, whole page",
       [](QPrinter& p) {
         p.setPageSize(QPageSize(QPageSize::A5));
         p.setPageOrientation(QPageLayout::Landscape);
         p.setFullPage(true);
       }},
      {"Letter, wide margins, 300 dpi, PDF 1.6, named",
       [](QPrinter& p) {
         p.setPageSize(QPageSize(QPageSize::Letter));
         p.setPageMargins(QMarginsF(30, 20, 10, 40), QPageLayout::Millimeter);
         p.setResolution(300);
         p.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
         p.setCreator(QStringLiteral("Zelvora"));
         p.setDocName(QStringLiteral("モザイク"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    PrintTo(pdf, c.setUp);
    EXPECT_TRUE(zv::CommandRouter::Dispatch(57607));
    EXPECT_TRUE(ui.messages.empty()) << Joined(ui.messages);

    const QString own = dir.filePath("printer.pdf");
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(own);
      c.setUp(printer);
      QPainter painter(&printer);
      view.PrintPicture(painter, QSize(printer.width(), printer.height()));
    }
    const QByteArray written = zvtest::ReadFile(pdf);
    EXPECT_TRUE(IsWholePdf(written));
    EXPECT_TRUE(Timeless(written) == Timeless(zvtest::ReadFile(own))) << "not the printer's own PDF";
  }

  // Grey: each band of rows of the picture as the printer itself prints it
  // in grey (qGray); red, green and blue bands from the top, the last short.
  SetPicture(zvtest::MakeImage(40, 600, [](int, int row, int c) { return c == 2 - (599 - row) / 256 ? 255 : 0; })
                 .release());
  const auto grey = [](QPrinter& p) { p.setColorMode(QPrinter::GrayScale); };
  PrintTo(pdf, grey);
  zv::CommandRouter::Dispatch(57607);
  EXPECT_TRUE(ui.messages.empty()) << Joined(ui.messages);
  const QString own = dir.filePath("printer.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(own);
    grey(printer);
    QPainter painter(&printer);
    view.PrintPicture(painter, QSize(printer.width(), printer.height()));
  }
  const std::vector<QImage> shown = PicturesIn(zvtest::ReadFile(pdf));
  const std::vector<QImage> printers = PicturesIn(zvtest::ReadFile(own));
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_EQ(printers.size(), 3u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ASSERT_EQ(shown[i].size(), printers[i].size()) << "band " << i;
    const QColor mine = shown[i].pixelColor(20, shown[i].height() / 2);
    const QColor theirs = printers[i].pixelColor(20, printers[i].height() / 2);
    EXPECT_NEAR(mine.red(), theirs.red(), 3) << "band " << i;
    EXPECT_NEAR(mine.green(), theirs.green(), 3) << "band " << i;
    EXPECT_NEAR(mine.blue(), theirs.blue(), 3) << "band " << i;
  }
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
    QByteArray earlier;  // the file's contents before, empty for no file
  } cases[] = {
      {dir.filePath("none/out.pdf"), false, {}, {}},
      {dir.filePath("none/out.pdf"), true, {NotPrinted(dir.filePath("none/out.pdf"))}, {}},
      {dir.filePath("earlier.pdf"), false, {}, "an earlier PDF"},
      {dir.filePath("out.pdf"), true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf.toStdString() + (c.print ? " printed" : " previewed"));
    ui.messages.clear();
    if (!c.earlier.isEmpty()) {
      ASSERT_TRUE(zvtest::WriteFile(c.pdf, c.earlier));
    }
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
    EXPECT_EQ(IsWholePdf(zvtest::ReadFile(c.pdf)), c.print && c.told.empty());
    if (!c.print) {
      EXPECT_EQ(zvtest::ReadFile(c.pdf), c.earlier);  // the preview's pages never go to the file
    }
  }
}

}  // namespace
