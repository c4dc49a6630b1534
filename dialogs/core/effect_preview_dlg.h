// What every effect dialog shares: the current picture as a thumbnail (pane
// 1064) with a red frame around the preview region, the region at 1:1 with
// the dialog's effect (pane 1063), the region moved by dragging in the
// thumbnail, value sliders with their value edits, and the preview
// recomputed when a slider is let go, an option is clicked or a drag ends.
//
// A dialog class is a template in res/, a small class and pure preview
// functions:
//
//   class CMyDlg : public CEffectPreviewDlg {
//    public:
//     CMyDlg() : CEffectPreviewDlg(150, Variant::Region) { ExchangeSlider(1066, &m_value); }
//     int m_value = 0;
//    protected:
//     bool OnInitDialog() override {
//       CEffectPreviewDlg::OnInitDialog();
//       SetValueSlider(1066, 1055, 0, 100, 50);      // range, start, edit format
//       return true;
//     }
//     PreviewImage Preview(const PreviewImage& region, const RowDone&) override {
//       return PreviewMine(region, GetSliderPos(1066));  // the controls are the input
//     }
//   };
//
// Painting works on back-buffers: Repaint() queues one refresh (several
// requests before it runs make one), the refresh computes the panes'
// pictures, then the panes are repainted; a pane's own paint only copies
// its buffer. The dialog reads the current picture and never changes it.
#pragma once

#include <QImage>

#include <functional>
#include <map>
#include <vector>

#include "dialogs/core/preview_geometry.h"
#include "dialogs/core/preview_image.h"
#include "dialogs/core/value_formats.h"
#include "platform/dialog.h"
#include "platform/win_types.h"

class CZvImage;

class CEffectPreviewDlg : public zv::TemplateDialog {
 public:
  // region: thumbnail with the frame and the region at 1:1; check box: the
  // same, computed only while box 1192 is checked (slow effects, with the
  // progress bar 1186); whole picture: pane 1064 alone showing the picture
  // scaled with the effect; no preview: no pane at all.
  enum class Variant { Region, CheckBox, WholePicture, NoPreview };

  static constexpr int kThumbnailPane = 1064;
  static constexpr int kPreviewPane = 1063;
  static constexpr int kPreviewCheck = 1192;
  static constexpr int kPreviewProgress = 1186;

  using PreviewImage = zv::PreviewImage;
  using RowDone = std::function<void()>;

  CEffectPreviewDlg(int templateId, Variant variant);
  CEffectPreviewDlg(const res::DialogTemplate& dialogTemplate, Variant variant);
  // A dialog whose thumbnail and preview panes have other ids.
  CEffectPreviewDlg(int templateId, Variant variant, int thumbnailPaneId, int previewPaneId);
  CEffectPreviewDlg(const res::DialogTemplate& dialogTemplate, Variant variant, int thumbnailPaneId, int previewPaneId);
  ~CEffectPreviewDlg() override;

  // Colour choice only: the colour (0x00BBGGRR) and its red, green and blue.
  COLORREF m_color = 0;
  BYTE m_red = 0, m_green = 0, m_blue = 0;
  // The region's lower-left corner in the picture (row 0 = bottom row).
  zv::RegionOrigin m_previewOrigin;

  Variant GetVariant() const { return variant_; }
  // Asks for the panes to be computed again; requests made before the
  // refresh runs are served by it.
  void Repaint();
  // Runs a requested refresh at once (tests; a live dialog's event loop
  // runs it by itself).
  void FlushRepaint();
  // Once the dialog has ended, refreshes still queued (the command's routine
  // pumps messages while the dialog object lives on) compute nothing.
  void done(int result) override;
  bool RepaintPending() const { return pending_; }
  int RefreshCount() const { return refreshes_; }
  // What the panes show.
  const QImage& ThumbnailBuffer() const { return thumbnail_; }
  const QImage& PreviewBuffer() const { return preview_; }
  // The thumbnail's scale at the last refresh (whole picture: the scale of
  // the shown picture, by which lengths in picture pixels are multiplied).
  float PaneScale() const { return scale_; }
  bool Dragging() const { return dragging_; }

  // Colour choice: the colour dialog, seeded from the profile; a confirmed
  // colour is written to the profile at once.
  void OnChooseColor();
  // Check box 1192: shows (with range 0 to the pane's height) or hides the
  // progress bar; the preview follows at the next refresh.
  void OnPreviewCheck();
  // Enables or disables OK, Cancel, the check box, the value sliders, the
  // panes, the progress bar and last the dialog itself.
  virtual void EnableControls(bool enable);

 protected:
  // The common start: region at (0, 0), whole-picture pane refitted, check
  // box off and progress bar hidden, the colour from the profile, and the
  // first refresh requested. Dialogs set their ranges after calling it.
  bool OnInitDialog() override;

  // The effect on source (the region, top row first, or in the whole-picture
  // variant the scaled picture): the dialog reads its controls here and
  // calls its pure preview functions. rowDone, when set, is called once per
  // finished row (the progress bar of the check-box variant). The base
  // returns source unchanged.
  virtual PreviewImage Preview(const PreviewImage& source, const RowDone& rowDone);
  // Called at every refresh, before the preview is computed, for the
  // dialog's own panes (a histogram graph); dragging tells whether a region
  // drag is under way.
  virtual void RefreshOwnPanes(bool dragging);

  // A value slider: range and start position, its value edit following
  // every change through format, and the preview recomputed when the mouse
  // lets go of it. May be called again (a mode's other range or format).
  void SetValueSlider(int sliderId, int editId, int minimum, int maximum, int start,
                      zv::ValueFormat format = zv::FormatPlain);
  // A slider on whose position another control depends: rerange(pos) runs
  // at every change of it, by the user (mouse, key, wheel) or the program.
  void OnSliderChanged(int sliderId, std::function<void(int pos)> rerange);
  // Radio buttons and refresh buttons that recompute the preview when clicked.
  void RepaintOnClick(std::initializer_list<int> ids);
  // The colour button and swatch, and the profile entry of section "color"
  // with its default.
  void UseColorChoice(int buttonId, int swatchId, const char* entry, COLORREF defaultColor);
  // Dialogs that show no wait cursor while they compute.
  void ShowWaitCursor(bool show) { waitCursor_ = show; }
  // Whole-picture variant: the pane's top-left corner after the refit, in
  // pixels (by default it stays where the template puts it). The picture is
  // fitted into the template's pane less what the move takes off its left
  // and top.
  void SetWholePictureMargin(int pixels) { margin_ = pixels; }

  // The current picture (the document's), or nullptr.
  static CZvImage* Picture();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpPanes();
  void Refresh();
  void RefreshRegion(CZvImage& picture);
  void RefreshWholePicture(CZvImage& picture);
  PreviewImage Compute(const PreviewImage& source, bool stepProgress);
  void DragTo(int px, int py);
  void LoadColor(COLORREF color);

  Variant variant_;
  int thumbnailId_ = kThumbnailPane;
  int previewId_ = kPreviewPane;
  bool pending_ = false;
  bool ended_ = false;
  bool dragging_ = false;
  bool waitCursor_ = true;
  int refreshes_ = 0;
  int margin_ = -1;
  QRect paneBox_;  // the whole-picture pane before its first fit
  float scale_ = 0.0f;
  QImage thumbnail_;
  QImage preview_;
  std::vector<int> valueSliders_;
  std::map<int, zv::ValueFormat> formats_;  // slider id -> its edit's format
  std::map<int, int> edits_;                // slider id -> its value edit
  int colorSwatch_ = 0;
  QString colorEntry_;
  COLORREF colorDefault_ = 0;
};
