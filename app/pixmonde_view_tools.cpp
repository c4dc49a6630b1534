// The editor's mask tools in the picture view: a left-button drag shapes
// the mask of the current picture with the tool chosen in the main frame
// (CMainFrame::m_toolType); the rubber band of the drag is painted over the
// picture on each repaint.
#include <QPainter>

#include <new>

#include "app/globals.h"
#include "app/main_frame.h"
#include "app/pixmonde_doc.h"
#include "app/pixmonde_view.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/polygon_region.h"
#include "platform/ui_seam.h"

namespace {

int ToolType() { return g_pMainFrame ? g_pMainFrame->m_toolType : 0; }

// Kinds of rubber band by tool.
enum class Band { None, Line, Rect, Ellipse };
Band BandOf(int tool) {
  switch (tool) {
    case 1: case 2: case 3: case 4: case 7: return Band::Line;
    case 5: case 8: return Band::Rect;
    case 6: case 9: return Band::Ellipse;
    default: return Band::None;
  }
}

// Runs tool on the picture for a drag from s to e (picture points, y from
// the top). The gradients take buffer rows, the regions seen rows.
void ApplyTool(CZvImage& m, int tool, CPoint s, CPoint e) {
  const auto row = [&m](int y) { return m.height - 1 - y; };
  const CRect box{s.x, s.y, e.x, e.y};
  switch (tool) {
    case 1: m.MaskRampColumns(s.x, e.x, 0, 255); break;
    case 2: m.MaskRampRows(row(s.y), row(e.y), 0, 255); break;
    case 3: m.MaskLinearGradient(s.x, row(s.y), e.x, row(e.y), 0, 255); break;
    case 4: m.MaskCircularGradient(s.x, row(s.y), e.x, row(e.y), 0, 255); break;
    case 5: m.MaskFromRegion(zv::PolygonRegion::FromRect(box)); break;
    case 6: m.MaskFromRegion(zv::PolygonRegion::FromEllipse(box)); break;
    case 7: m.MergeMaskCircularGradient(s.x, row(s.y), e.x, row(e.y), 0, 255); break;
    case 8: m.MergeMaskFromRegion(zv::PolygonRegion::FromRect(box)); break;
    case 9: m.MergeMaskFromRegion(zv::PolygonRegion::FromEllipse(box)); break;
    default: break;
  }
}

}  // namespace

CPoint CPixmondeView::PicturePoint(CPoint client) const {
  const CPoint scroll = GetScrollPosition();
  return CPoint{int(float(client.x) / m_zoom) + scroll.x, int(float(client.y) / m_zoom) + scroll.y};
}

void CPixmondeView::OnLButtonDown(CPoint client) {
  if (!Picture()) return;
  m_dragStart = PicturePoint(client);
  m_dragging = true;
}

void CPixmondeView::OnMouseMove(CPoint client) {
  if (!Picture()) return;
  m_dragCurrent = PicturePoint(client);
  if (m_dragging && BandOf(ToolType()) != Band::None) {
    if (BandOf(ToolType()) != Band::Line) m_lastFrameCorner = m_dragCurrent;
    viewport()->update();
  }
}

void CPixmondeView::OnLButtonUp(CPoint client) {
  CZvImage* image = Picture();
  if (!image || !m_dragging) return;
  m_dragEnd = PicturePoint(client);
  const int tool = ToolType();
  const bool banded = BandOf(tool) != Band::None;
  try {
    ApplyTool(*image, tool, m_dragStart, m_dragEnd);
  } catch (const std::bad_alloc&) {
    // The mask stays as it was.
    zv::MessageBox(QString::fromUtf8(zv::kOutOfMemoryText), zv::MB_OK, zv::MB_ICONERROR);
  }
  m_dragging = false;
  m_dragStart = m_dragCurrent = m_dragEnd = CPoint{0, 0};
  m_lastFrameCorner = CPoint{-1, -1};
  // The next paint recomposes the result and leaves the band off.
  if (banded) InvalidateRect(GetImageRect());
  viewport()->update();
}

void CPixmondeView::DrawToolFeedback(QPainter& painter) const {
  const int tool = ToolType();
  const Band band = BandOf(tool);
  if (band == Band::None) return;
  const CPoint scroll = GetScrollPosition();
  const auto pane = [&](CPoint p) {
    return QPoint(int(float(p.x - scroll.x) * m_zoom), int(float(p.y - scroll.y) * m_zoom));
  };
  painter.save();
  painter.resetTransform();
  // White drawn as a difference inverts what lies below, so the band shows
  // on any picture.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::NoBrush);
  const QPoint s = pane(m_dragStart);
  if (band == Band::Line) {
    CPoint end = m_dragCurrent;
    if (tool == 1) end.y = m_dragStart.y;
    if (tool == 2) end.x = m_dragStart.x;
    painter.drawLine(s, pane(end));
  } else {
    const QRect box = QRect(s, pane(m_dragCurrent)).normalized();
    if (band == Band::Rect)
      painter.drawRect(box);
    else
      painter.drawEllipse(box);
  }
  painter.restore();
}
