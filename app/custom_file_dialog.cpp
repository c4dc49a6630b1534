/*
 * Extends Qt's widget file dialog with a read-only panel of three fields appended under its
 * controls. The constructor turns the pipe-form filter into Qt name filters and adds the panel.
 * DoModal first fills the edited picture's size from the global document, then runs the dialog.
 * Each change of the current file reads that file's first 54 bytes and, for a bitmap, shows its
 * width, height and depth. PanelText reaches the fields through their control ids.
 */
#include "app/custom_file_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/files/regular_file.h"
#include "platform/ui_seam.h"

namespace {

// Width, height and bit count lie at offsets 4, 8 and 14 of the information header, so 54 bytes
// cover all three.
constexpr int kHeaderBytes = 14 + 40;  // file header, then the information header

QLineEdit* MakeField(QWidget* parent, int id) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  // The control id becomes the object name, e.g. "1057".
  edit->setObjectName(QString::number(id));
  return edit;
}

// Little-endian: bytes 10 00 00 00 give 16, and four FF bytes give -1 after the cast. The caller
// has checked that offset + 3 is in range.
int Int32At(const QByteArray& bytes, int offset) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v |= quint32(quint8(bytes[offset + i])) << (8 * i);
  return int(v);
}

// Only 8 and 24 bits are marked usable; any other count gets nullptr, so the depth field keeps its
// earlier text.
const char* DepthText(int bits) {
  switch (bits) {
    case 1: return "2色：非対応形式です。";
    case 4: return "16色：非対応形式です。";
    case 8: return "256色：対応形式です。";
    case 16: return "32000色：非対応形式です。";
    case 24: return "24ビット色：対応形式です。";
    case 32: return "32ビット色：非対応形式です。";
    default: return nullptr;
  }
}

}  // namespace

CCustomFileDialog::CCustomFileDialog(bool openFileDialog, const QString& defExt, const QString& fileName, unsigned,
                                     const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog, true);  // the panel needs the widget dialog
  setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(openFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!defExt.isEmpty()) setDefaultSuffix(defExt);
  const QStringList filters = ConvertFilter(filter);
  if (!filters.isEmpty()) setNameFilters(filters);
  if (!fileName.isEmpty()) selectFile(fileName);

  auto* panel = new QWidget(this);
  m_depth = MakeField(panel, kDepthField);
  m_fileSize = MakeField(panel, kFileSizeField);
  m_imageSize = MakeField(panel, kImageSizeField);
  auto* depthRow = new QHBoxLayout;
  depthRow->addWidget(m_depth, 94);
  // The depth field takes 94 of 257 stretch parts; the rest of the row stays empty.
  depthRow->addStretch(257 - 94);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 6, 0, 0);
  column->addLayout(depthRow);
  column->addWidget(m_fileSize);
  column->addWidget(m_imageSize);
  // The panel gets a new bottom row spanning every grid column; another layout just has it
  // appended, and with no layout it is left unplaced.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
  } else if (layout()) {
    layout()->addWidget(panel);
  }
  connect(this, &QFileDialog::currentChanged, this, &CCustomFileDialog::OnFileNameChange);
}

CCustomFileDialog::~CCustomFileDialog() = default;

// "bmpファイル(*.bmp)|*.bmp||" splits into four items. The first pair gives "bmpファイル(*.bmp) (*.bmp)",
// and the empty second pair ends the loop. An odd last item is dropped, and ';' between patterns
// becomes the space Qt expects.
QStringList CCustomFileDialog::ConvertFilter(const QString& filter) {
  QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i];
    const QString patterns = parts[i + 1];
    if (description.isEmpty() && patterns.isEmpty()) break;
    QString qtPatterns = patterns;
    qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out.push_back(description + QStringLiteral(" (") + qtPatterns + QLatin1Char(')'));
  }
  return out;
}

int CCustomFileDialog::DoModal() {
  // Filling the field before the dialog runs makes the edited size show as it opens.
  OnInitDialog();
  return zv::ExecDialog(*this) == QDialog::Accepted ? zv::IDOK : zv::IDCANCEL;
}

// The first selected file, or an empty string when nothing is selected.
QString CCustomFileDialog::GetPathName() const { return selectedFiles().value(0); }

void CCustomFileDialog::OnInitDialog() {
  const CZvImage* image = g_pDoc ? g_pDoc->m_pImage : nullptr;
  // With no document or picture, the field stays empty.
  if (!image) return;
  m_imageSize->setText(QStringLiteral("現在編集中の画像サイズは    Width = %1 pixels , Length = %2 pixels")
                           .arg(image->width)
                           .arg(image->height));
}

void CCustomFileDialog::OnFileNameChange(const QString& path) {
  // Directories and paths that do not exist leave the panel as it was.
  if (!QFileInfo(path).isFile()) return;
  QFile file;
  if (!zv::OpenRegularFile(file, path)) return;
  const QByteArray header = file.read(kHeaderBytes);
  file.close();
  if (header.size() < kHeaderBytes || !header.startsWith("BM")) {
    // Not a bitmap: say nothing rather than show numbers read from another format.
    m_fileSize->clear();
    m_depth->clear();
    return;
  }
  // A negative height, as top-down bitmaps store it, is shown as read.
  const int width = Int32At(header, 14 + 4);
  const int height = Int32At(header, 14 + 8);
  // A 16-bit little-endian count, e.g. bytes 18 00 give 24.
  const int bits = quint8(header[14 + 14]) | (quint8(header[14 + 15]) << 8);
  m_fileSize->setText(
      QStringLiteral("選択されている画像サイズは   Width = %1 pixels , Length = %2 pixels").arg(width).arg(height));
  if (const char* text = DepthText(bits)) m_depth->setText(QString::fromUtf8(text));
}

QLineEdit* CCustomFileDialog::Field(int id) const {
  switch (id) {
    case kDepthField: return m_depth;
    case kFileSizeField: return m_fileSize;
    case kImageSizeField: return m_imageSize;
    default: return nullptr;
  }
}

QString CCustomFileDialog::PanelText(int id) const {
  const QLineEdit* field = Field(id);
  return field ? field->text() : QString();
}
