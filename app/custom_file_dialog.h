// CCustomFileDialog: the open dialog with a small panel below the file list.
// The panel shows the size of the picture being edited and, whenever the
// selection changes, the size and colour depth read from the selected
// bitmap's header with a note whether that depth can be used. It helps to
// pick a mask file of the picture's size.
//
//   CCustomFileDialog dlg(true, QString(), QString(), 0, "bmpファイル(*.bmp)|*.bmp||");
//   if (dlg.DoModal() == zv::IDOK) use(dlg.GetPathName());
//
// DoModal runs through zv::ExecDialog, so a test script answers it.
#pragma once

#include <QFileDialog>
#include <QString>

class QLineEdit;

class CCustomFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  // Panel fields, by their control ids.
  static constexpr int kDepthField = 1057;    // colour depth of the selected file
  static constexpr int kFileSizeField = 1055; // size of the selected file
  static constexpr int kImageSizeField = 1056;// size of the picture being edited

  // filter in the pipe form "description|pattern|...||".
  CCustomFileDialog(bool openFileDialog, const QString& defExt, const QString& fileName, unsigned flags,
                    const QString& filter, QWidget* parent = nullptr);
  ~CCustomFileDialog() override;

  // zv::IDOK or zv::IDCANCEL.
  int DoModal();
  QString GetPathName() const;

  // Fills the edited picture's size into its field.
  void OnInitDialog();
  // Reads the selected file's bitmap header into the panel. A file that
  // cannot be opened changes nothing; one too short to hold the headers, or
  // without the bitmap signature, empties the two fields of the selection.
  void OnFileNameChange(const QString& path);

  QString PanelText(int id) const;

  // The pipe-form filter as a Qt filter list.
  static QStringList ConvertFilter(const QString& filter);

 private:
  QLineEdit* Field(int id) const;

  QLineEdit* m_depth = nullptr;
  QLineEdit* m_fileSize = nullptr;
  QLineEdit* m_imageSize = nullptr;
};
