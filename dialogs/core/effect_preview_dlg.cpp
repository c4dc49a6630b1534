/*
 * Draws the shared panes of an effect dialog into back-buffers and keeps them current. Repaint
 * queues one FlushRepaint through the event loop. Refresh then runs RefreshOwnPanes, fills
 * thumbnail_ and preview_ for the variant and asks the panes to update, while each pane's paint
 * only copies its buffer. Presses, moves and releases in the thumbnail move m_previewOrigin
 * through DragTo, and while dragging_ is set the region is shown without the effect. Value
 * sliders, click handlers and the colour choice all end in Repaint, and done stops further
 * refreshes.
 */
#include "dialogs/core/effect_preview_dlg.h"

#include <QEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <optional>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/profile.h"
#include "platform/stored_colour.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"

namespace {

// A pane shows its buffer, black where the buffer does not reach.
void ShowBuffer(zv::DialogPane* pane, const QImage* buffer) {
  // The callback holds a pointer to the member buffer, so each paint shows whatever the last
  // refresh stored there; a null buffer leaves the pane black.
  if (!pane) return;
  pane->onPaint = [pane, buffer](QPainter& painter) {
    painter.fillRect(pane->rect(), Qt::black);
    if (!buffer->isNull()) painter.drawImage(0, 0, *buffer);
  };
}

}  // namespace

CEffectPreviewDlg::CEffectPreviewDlg(int templateId, Variant variant) : TemplateDialog(templateId), variant_(variant) {
  SetUpPanes();
}

CEffectPreviewDlg::CEffectPreviewDlg(int templateId, Variant variant, int thumbnailPaneId, int previewPaneId)
    : TemplateDialog(templateId), variant_(variant), thumbnailId_(thumbnailPaneId), previewId_(previewPaneId) {
  SetUpPanes();
}

CEffectPreviewDlg::CEffectPreviewDlg(const res::DialogTemplate& dialogTemplate, Variant variant, int thumbnailPaneId,
                                     int previewPaneId)
    : TemplateDialog(dialogTemplate), variant_(variant), thumbnailId_(thumbnailPaneId), previewId_(previewPaneId) {
  SetUpPanes();
}

CEffectPreviewDlg::CEffectPreviewDlg(const res::DialogTemplate& dialogTemplate, Variant variant)
    : TemplateDialog(dialogTemplate), variant_(variant) {
  SetUpPanes();
}

void CEffectPreviewDlg::SetUpPanes() {
  if (variant_ == Variant::NoPreview) return;
  ShowBuffer(GetPane(thumbnailId_), &thumbnail_);
  ShowBuffer(GetPane(previewId_), &preview_);
  // The whole-picture variant gets paint callbacks only, as it has no region to drag.
  if (variant_ == Variant::WholePicture) return;
  if (zv::DialogPane* thumb = GetPane(thumbnailId_)) {
    thumb->onMousePress = [this](QMouseEvent& e) {
      if (e.button() != Qt::LeftButton) return;
      // Only the press starts a drag; the region moves on the moves and the release that follow.
      dragging_ = true;
    };
    thumb->onMouseMove = [this](QMouseEvent& e) {
      if (!dragging_) return;
      DragTo(int(e.position().x()), int(e.position().y()));
    };
    thumb->onMouseRelease = [this](QMouseEvent& e) {
      if (!dragging_ || e.button() != Qt::LeftButton) return;
      // Clearing dragging_ before the last DragTo makes its refresh compute the effect, which the
      // moves skipped.
      dragging_ = false;
      DragTo(int(e.position().x()), int(e.position().y()));
    };
  }
  if (variant_ == Variant::CheckBox) OnClicked(kPreviewCheck, [this] { OnPreviewCheck(); });
}

CEffectPreviewDlg::~CEffectPreviewDlg() = default;

CZvImage* CEffectPreviewDlg::Picture() {
  CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  // Null also for an empty picture or one without result pixels, so callers need to check only the
  // pointer.
  if (!picture || picture->width <= 0 || picture->height <= 0 || !picture->resultPixels) return nullptr;
  return picture;
}

bool CEffectPreviewDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  // Reopening the dialog starts again with the region at (0, 0), no drag and no ended state.
  m_previewOrigin = zv::RegionOrigin{};
  dragging_ = false;
  ended_ = false;
  if (variant_ == Variant::WholePicture) {
    zv::DialogPane* pane = GetPane(thumbnailId_);
    const CZvImage* picture = Picture();
    if (pane && picture) {
      // The pane's place before its first fit; moved to the margin it keeps
      // its right and bottom edges, so it never reaches into the controls
      // beside and below it.
      if (paneBox_.isNull()) paneBox_ = pane->geometry();
      QRect box = paneBox_;
      if (margin_ >= 0) box.setTopLeft(QPoint(margin_, margin_));
      // The clamp to 1 keeps a margin larger than the pane box from giving FittedPane a zero or
      // negative size.
      const zv::PaneSize size = zv::FittedPane(std::max(box.width(), 1), std::max(box.height(), 1), picture->width,
                                               picture->height);
      pane->setGeometry(box.x(), box.y(), size.width, size.height);
    }
  }
  if (variant_ == Variant::CheckBox) {
    CheckDlgButton(kPreviewCheck, 0);
    ShowDlgItem(kPreviewProgress, false);
  }
  if (!colorEntry_.isEmpty())
    LoadColor(COLORREF(zv::GetProfileInt(QStringLiteral("color"), colorEntry_, int(colorDefault_))));
  Repaint();
  return true;
}

void CEffectPreviewDlg::Repaint() {
  if (pending_ || ended_) return;
  pending_ = true;
  // Queued, the refresh runs after the current event handlers return, so several requests in one
  // handler make one refresh.
  QMetaObject::invokeMethod(this, [this] { FlushRepaint(); }, Qt::QueuedConnection);
}

void CEffectPreviewDlg::FlushRepaint() {
  // A flush called directly clears pending_, so the queued call that follows finds nothing to do.
  if (!pending_) return;
  pending_ = false;
  if (!ended_) Refresh();
}

void CEffectPreviewDlg::done(int result) {
  // Setting ended_ before the base done keeps refreshes that are still queued from computing on a
  // closed dialog.
  ended_ = true;
  pending_ = false;
  TemplateDialog::done(result);
}

CEffectPreviewDlg::PreviewImage CEffectPreviewDlg::Preview(const PreviewImage& source, const RowDone&) {
  return source;
}

void CEffectPreviewDlg::RefreshOwnPanes(bool) {}

void CEffectPreviewDlg::Refresh() {
  ++refreshes_;
  // The dialog's own panes are refreshed first, with the drag state, before the possibly slow
  // effect is computed.
  RefreshOwnPanes(dragging_);
  if (colorSwatch_)
    if (zv::DialogPane* swatch = GetPane(colorSwatch_)) swatch->update();
  if (variant_ == Variant::NoPreview) return;
  CZvImage* picture = Picture();
  if (!picture) {
    thumbnail_ = QImage();
    preview_ = QImage();
  } else if (variant_ == Variant::WholePicture) {
    RefreshWholePicture(*picture);
  } else {
    RefreshRegion(*picture);
  }
  for (int id : {thumbnailId_, previewId_})
    if (zv::DialogPane* pane = GetPane(id)) pane->update();
}

void CEffectPreviewDlg::RefreshRegion(CZvImage& picture) {
  const int W = picture.width, H = picture.height;
  zv::DialogPane* thumbPane = GetPane(thumbnailId_);
  zv::DialogPane* previewPane = GetPane(previewId_);
  const int tw = thumbPane ? thumbPane->width() : 0, th = thumbPane ? thumbPane->height() : 0;
  const int rw = previewPane ? previewPane->width() : 0, rh = previewPane ? previewPane->height() : 0;

  // The thumbnail with the region's frame.
  scale_ = zv::ThumbnailScale(tw, th, W, H);
  if (tw > 0 && th > 0) {
    thumbnail_ = QImage(tw, th, QImage::Format_RGB32);
    thumbnail_.fill(palette().window().color());
    QPainter painter(&thumbnail_);
    picture.DrawResult(painter, scale_);
    // The frame is the preview pane's size mapped onto the thumbnail at scale_, drawn as a
    // polyline that returns to its first corner.
    const zv::FrameRect f = zv::RegionFrame(m_previewOrigin, rw, rh, scale_, W, H);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    const QPoint outline[] = {{f.left, f.top}, {f.left, f.bottom}, {f.right, f.bottom}, {f.right, f.top}, {f.left, f.top}};
    painter.drawPolyline(outline, 5);
  } else {
    thumbnail_ = QImage();
  }

  // The region unprocessed, then with the effect unless a drag is under way.
  if (rw <= 0 || rh <= 0) {
    preview_ = QImage();
    return;
  }
  // The region is clipped to the picture, with long long sums so that a large origin plus the pane
  // size cannot overflow. With W 1000, origin x 900 and rw 200, right is 1000 and the region is
  // 100 wide, and the rest of the buffer stays black.
  const int left = std::max(m_previewOrigin.x, 0), bottom = std::max(m_previewOrigin.y, 0);
  const int right = int(std::min<long long>(static_cast<long long>(m_previewOrigin.x) + rw, W));
  const int top = int(std::min<long long>(static_cast<long long>(m_previewOrigin.y) + rh, H));
  const PreviewImage region = zv::ResultRegion(picture, left, bottom, right, top);
  preview_ = QImage(rw, rh, QImage::Format_RGB32);
  preview_.fill(Qt::black);
  QPainter painter(&preview_);
  painter.drawImage(0, 0, region.ToQImage());
  // During a drag only the plain region is drawn, which keeps the moves quick; an empty region has
  // nothing to compute.
  if (dragging_ || region.width == 0) return;
  // The check-box variant shows the plain region until box 1192 is checked.
  if (variant_ == Variant::CheckBox && !IsDlgButtonChecked(kPreviewCheck)) return;
  painter.drawImage(0, 0, Compute(region, variant_ == Variant::CheckBox).ToQImage());
}

void CEffectPreviewDlg::RefreshWholePicture(CZvImage& picture) {
  zv::DialogPane* pane = GetPane(thumbnailId_);
  const int pw = pane ? pane->width() : 0, ph = pane ? pane->height() : 0;
  // Drawn whole into the pane fitted to it: no column or row of the pane is
  // left black for the effect to work on.
  scale_ = zv::PaneFillingScale(pw, ph, picture.width, picture.height);
  // Compute gets the scaled picture, so the effect's cost follows the pane's size rather than the
  // picture's.
  const PreviewImage scaled = zv::ScaledResult(picture, scale_, pw, ph);
  thumbnail_ = Compute(scaled, false).ToQImage();
}

CEffectPreviewDlg::PreviewImage CEffectPreviewDlg::Compute(const PreviewImage& source, bool stepProgress) {
  std::optional<zv::WaitCursorScope> cursor;
  // The wait cursor lives until Compute returns; ShowWaitCursor(false) suppresses it except when
  // progress is shown.
  if (waitCursor_ || stepProgress) cursor.emplace();
  if (!stepProgress) return Preview(source, {});
  EnableControls(false);
  // The range is the source's height, so the rowDone steps, one per finished row, fill the bar;
  // the controls stay disabled until the effect returns.
  SetProgressRange(kPreviewProgress, 0, source.height);
  SetProgressPos(kPreviewProgress, 0);
  PreviewImage out = Preview(source, [this] { SetProgressPos(kPreviewProgress, GetProgressPos(kPreviewProgress) + 1); });
  EnableControls(true);
  return out;
}

void CEffectPreviewDlg::DragTo(int px, int py) {
  const CZvImage* picture = Picture();
  const zv::DialogPane* previewPane = GetPane(previewId_);
  // With no picture or no preview pane, a drag leaves the origin where it is.
  if (!picture || !previewPane) return;
  m_previewOrigin = zv::OriginForPoint(px, py, scale_, picture->width, picture->height, previewPane->width(),
                                       previewPane->height());
  Repaint();
}

void CEffectPreviewDlg::EnableControls(bool enable) {
  // The fixed ids are checked first because a template may lack some of them; the value sliders
  // were found when they were registered.
  for (int id : {int(zv::IDOK), int(zv::IDCANCEL), kPreviewCheck, thumbnailId_, previewId_, kPreviewProgress})
    if (GetDlgItem(id)) EnableDlgItem(id, enable);
  for (int id : valueSliders_) EnableDlgItem(id, enable);
  setEnabled(enable);
}

void CEffectPreviewDlg::OnPreviewCheck() {
  if (IsDlgButtonChecked(kPreviewCheck)) {
    const zv::DialogPane* pane = GetPane(previewId_);
    SetProgressRange(kPreviewProgress, 0, pane ? pane->height() : 0);
    SetProgressPos(kPreviewProgress, 0);
    ShowDlgItem(kPreviewProgress, true);
  } else {
    ShowDlgItem(kPreviewProgress, false);
  }
}

void CEffectPreviewDlg::SetValueSlider(int sliderId, int editId, int minimum, int maximum, int start,
                                       zv::ValueFormat format) {
  auto* slider = qobject_cast<QSlider*>(GetDlgItem(sliderId));
  if (!slider) return;
  // A null format falls back to plain numbers; a format that returns a null string leaves the edit
  // unchanged.
  formats_[sliderId] = format ? std::move(format) : zv::ValueFormat(zv::FormatPlain);
  edits_[sliderId] = editId;
  // Registration happens once per slider, so calling again for another range adds no second filter
  // or connection.
  if (std::find(valueSliders_.begin(), valueSliders_.end(), sliderId) == valueSliders_.end()) {
    valueSliders_.push_back(sliderId);
    slider->installEventFilter(this);
    // The edit follows every change, whoever made it.
    connect(slider, &QSlider::valueChanged, this, [this, sliderId](int pos) {
      const QString text = formats_[sliderId](pos);
      if (!text.isNull()) SetDlgItemText(edits_[sliderId], text);
    });
  }
  SetSliderRange(sliderId, minimum, maximum);
  SetSliderPos(sliderId, start);
  // Written here as well because setting the same position emits no valueChanged, which would
  // otherwise leave the edit without its text.
  const QString text = formats_[sliderId](GetSliderPos(sliderId));
  if (!text.isNull()) SetDlgItemText(editId, text);
}

void CEffectPreviewDlg::OnSliderChanged(int sliderId, std::function<void(int)> rerange) {
  auto* slider = qobject_cast<QSlider*>(GetDlgItem(sliderId));
  if (!slider || !rerange) return;
  connect(slider, &QSlider::valueChanged, this, [rerange](int pos) { rerange(pos); });
}

void CEffectPreviewDlg::RepaintOnClick(std::initializer_list<int> ids) {
  for (int id : ids) OnClicked(id, [this] { Repaint(); });
}

void CEffectPreviewDlg::UseColorChoice(int buttonId, int swatchId, const char* entry, COLORREF defaultColor) {
  colorEntry_ = QString::fromUtf8(entry);
  colorDefault_ = defaultColor;
  colorSwatch_ = swatchId;
  OnClicked(buttonId, [this] { OnChooseColor(); });
  if (zv::DialogPane* swatch = GetPane(swatchId)) {
    swatch->onPaint = [this, swatch](QPainter& painter) {
      const QRect all = swatch->rect();
      painter.fillRect(all, Qt::black);
      // A one-pixel black border surrounds the colour; COLORREF keeps red in the low byte and blue
      // in the third.
      painter.fillRect(all.adjusted(1, 1, -1, -1),
                       QColor(int(m_color & 0xFF), int((m_color >> 8) & 0xFF), int((m_color >> 16) & 0xFF)));
    };
  }
}

void CEffectPreviewDlg::LoadColor(COLORREF color) {
  // The top byte is masked off, so 0x12345678 becomes 0x345678, giving red 0x78, green 0x56 and
  // blue 0x34.
  m_color = color & 0xFFFFFFu;
  m_red = BYTE(m_color & 0xFF);
  m_green = BYTE((m_color >> 8) & 0xFF);
  m_blue = BYTE((m_color >> 16) & 0xFF);
}

void CEffectPreviewDlg::OnChooseColor() {
  if (colorEntry_.isEmpty()) return;
  COLORREF chosen = m_color;
  // A cancelled choice changes nothing and asks for no refresh.
  if (!zv::ChooseStoredColor(colorEntry_, colorDefault_, &chosen, this)) return;
  LoadColor(chosen);
  Repaint();
}

bool CEffectPreviewDlg::eventFilter(QObject* watched, QEvent* event) {
  // Letting go of a value slider (thumb or channel) recomputes the preview.
  // (The filter watches the value sliders only.)
  if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QSlider*>(watched)) Repaint();
  return TemplateDialog::eventFilter(watched, event);
}
