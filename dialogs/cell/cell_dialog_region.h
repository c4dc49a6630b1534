// Between the preview panes' pictures and the cell previews' byte regions.
#pragma once

#include "dialogs/cell/cell_region.h"
#include "dialogs/core/preview_image.h"

namespace zv {

inline CellRegion ToCellRegion(const PreviewImage& image) {
  CellRegion region(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const QRgb p = image.At(x, y);
      BYTE* b = region.At(x, y);
      b[0] = BYTE(qBlue(p)), b[1] = BYTE(qGreen(p)), b[2] = BYTE(qRed(p));
    }
  return region;
}

inline PreviewImage ToPreviewImage(const CellRegion& region) {
  PreviewImage image(region.width, region.height);
  for (int y = 0; y < region.height; ++y)
    for (int x = 0; x < region.width; ++x) {
      const BYTE* b = region.At(x, y);
      image.Set(x, y, b[2], b[1], b[0]);
    }
  return image;
}

// A cell preview run on a pane's region.
template <class Fn>
PreviewImage OnCells(const PreviewImage& region, Fn&& preview) {
  return ToPreviewImage(preview(ToCellRegion(region)));
}

}  // namespace zv
