// The arithmetic between the thumbnail pane, the picture and the preview
// region: the thumbnail's scale, the red frame, where a click puts the
// region, and the pane of the whole-picture dialogs.
#pragma once

namespace zv {

struct RegionOrigin {
  int x = 0;  // column of the region's lower-left corner
  int y = 0;  // buffer row of that corner (0 = the picture's bottom row)
  bool operator==(const RegionOrigin&) const = default;
};

struct FrameRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const FrameRect&) const = default;
};

struct PaneSize {
  int width = 0, height = 0;
  bool operator==(const PaneSize&) const = default;
};

// The scale at which a W × H picture fits a tw × th pane: tw / W when that
// is the smaller, else th / H. 0 for an empty picture or pane.
float ThumbnailScale(int tw, int th, int W, int H);

// The scale at which a W × H picture is drawn whole into a tw × th pane
// fitted to its proportions (FittedPane) so that the drawing, trunc(s × W) ×
// trunc(s × H) pixels, covers the whole pane, its last column and row
// included (a pixel beyond the edge at most). A pane of other proportions
// gets ThumbnailScale.
float PaneFillingScale(int tw, int th, int W, int H);

// The red frame of the region at origin (rw × rh) in the thumbnail at scale
// s, cut to the picture's scaled area; (0, 0, 0, 0) when nothing is left.
FrameRect RegionFrame(RegionOrigin origin, int rw, int rh, float s, int W, int H);

// The region's origin for a point (px, py) of the thumbnail pane: the point
// becomes the region's lower-left corner, then the region is pushed inside
// the picture; a picture narrower (lower) than the region gets 0.
RegionOrigin OriginForPoint(int px, int py, float s, int W, int H, int rw, int rh);

// The whole-picture pane refitted to the picture's proportions: the
// picture at min(pw / W, ph / H), each side at least one pixel.
PaneSize FittedPane(int pw, int ph, int W, int H);

}  // namespace zv
