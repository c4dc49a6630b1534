// 綺麗に縮小: the reduced size of the picture and the colour the averages
// leave out. The picture is shown as a thumbnail with a red frame the user
// drags; the framed region is shown at 1:1 beside it, unprocessed, and a
// click into it picks the colour to leave out while 指定色を無視する is
// checked. OK is usable only while both sizes are below the picture's.
#pragma once

#include "dialogs/tone/size_edits.h"
#include "platform/dialog.h"
#include "platform/win_types.h"

class QMouseEvent;
class QPainter;

class CSmoothShrinkDlg : public zv::TemplateDialog {
 public:
  static constexpr int IDD = 196;
  static constexpr int IDC_REGION = 1063;
  static constexpr int IDC_THUMBNAIL = 1064;
  static constexpr int IDC_WIDTH = 1218;
  static constexpr int IDC_HEIGHT = 1219;
  static constexpr int IDC_KEEP_ASPECT = 1192;
  static constexpr int IDC_SWATCH = 1221;
  static constexpr int IDC_IGNORE = 1222;
  static constexpr int IDC_ADVICE = 1057;

  explicit CSmoothShrinkDlg(QWidget* parent = nullptr);

  COLORREF m_ignoreColor = RGB(255, 255, 255);
  int m_newHeight = 0;  // 1..30000
  int m_newWidth = 0;   // 1..30000
  int m_ignoring = 0;   // 指定色を無視する as it was on OK
  // The region's lower-left corner: picture column and buffer row.
  CPoint m_previewOrigin;

  // What ShrinkSmooth leaves out: the colour while the box was checked on
  // OK, no colour otherwise.
  COLORREF IgnoredColor() const;

  // The thumbnail's scale for a tw × th pane: the smaller of tw / W and th / H.
  static float ThumbnailScale(int tw, int th, int w, int h);
  // The region frame in thumbnail coordinates, inside the scaled picture.
  static CRect RegionFrame(CPoint origin, int rw, int rh, int w, int h, float s);
  // The region's origin for a point of the thumbnail: the point becomes the
  // region's lower-left corner, kept inside the picture where it fits.
  static CPoint OriginAt(int px, int py, float s, int rw, int rh, int w, int h);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void PaintThumbnail(QPainter& p);
  void PaintRegion(QPainter& p);
  void PressRegion(QMouseEvent& e);
  void ReleaseRegion(QMouseEvent& e);
  void DragThumbnail(QMouseEvent& e);
  CRect PicturePartOfRegion() const;
  void Repaint();

  zv::SizeEdits m_sizes;
  bool m_dragging = false;
  bool m_picking = false;
};
