// The level pane's content size follows the level's size.
#include "editor/general.h"
#include "editor/host.h"
#include "editor/leveleditor.h"

void Iv_Leveleditor::resizeScrollpane() {
  const int cell = General::tileSize * General::scale;  // display pixels per cell
  level_resized(width() * cell, height() * cell);
}
