#include "dialogs/tone/resize_dlg.h"

namespace {

const char* const kAdvice =
    "「補間アルゴリズム」は「バイリニア法」と「ニアレストネイバー法」の２種類から選択できます。\n"
    "「バイリニア法」では元画像の色を平均して拡大縮小後の画像の色を決めます。\n"
    "「ニアレストネイバー法」では拡大縮小後の画像の色は元画像に使われている色の中から選ばれます。\n\n"
    "一般的には「バイリニア法」の方が綺麗に拡大縮小できますが、元画像の色をそのまま使う必要がある場合は"
    "「ニアレストネイバー法」を選択してください。";

}  // namespace

// Resize dialog: the shared size edits keep width and height in proportion, the advice button
// shows a note on the two interpolations, and OK checks the size against the picture layer's
// limits before closing.
CResizeDlg::CResizeDlg(QWidget* parent)
    : TemplateDialog(IDD, parent), m_sizes(*this, IDC_WIDTH, IDC_HEIGHT, IDC_KEEP_ASPECT, [this] {
        // Any change of either size, once started, enables OK.
        EnableDlgItem(zv::IDOK, true);
      }) {
  // Insertion order gives the indexes: 0 nearest neighbour, 1 bilinear.
  AddString(IDC_INTERPOLATION, QStringLiteral("ニアレストネイバー法"));
  AddString(IDC_INTERPOLATION, QStringLiteral("バイリニア法"));
  Exchange(IDC_HEIGHT, &m_newHeight, 1, 30000);
  Exchange(IDC_WIDTH, &m_newWidth, 1, 30000);
  OnClicked(IDC_ADVICE, [] { zv::MessageBox(QString::fromUtf8(kAdvice)); });
}

bool CResizeDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  setWindowTitle(QStringLiteral("拡大・縮小"));
  SetCurSel(IDC_INTERPOLATION, 1);
  CheckDlgButton(IDC_KEEP_ASPECT, 1);
  // OK is disabled before Start, so the values the command already put into the edits do not
  // enable it.
  EnableDlgItem(zv::IDOK, false);
  m_sizes.Start();
  return true;
}

void CResizeDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The interpolation is read only on OK, after the exchanged sizes have been validated.
  m_interpolation = GetCurSel(IDC_INTERPOLATION);
  // A size whose buffer the picture layer cannot hold is refused here,
  // before the command touches anything.
  if (!zv::PictureSizeAllowed(m_newWidth, m_newHeight)) {
    zv::MessageBox(QString::fromUtf8(zv::kPictureTooLarge), zv::MB_OK, zv::MB_ICONWARNING);
    return;
  }
  EndDialog(zv::IDOK);
}
