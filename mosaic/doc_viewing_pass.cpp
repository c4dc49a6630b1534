// One pass of the viewing animation: the build with its viewing differences
// (tiles of the first pass reused, a canvas, pauses after each cell and at
// the end, no 完了 and the tile temporaries kept).
#include "app/pixmonde_doc.h"

bool CPixmondeDoc::BuildViewingHighQuality() {
  BuildOptions options;
  options.progressMode = 2;
  options.viewing = true;
  return RunBuild(options);
}

bool CPixmondeDoc::BuildViewingFast() {
  BuildOptions options;
  options.fastTiles = true;
  options.progressMode = 4;
  options.viewing = true;
  return RunBuild(options);
}
