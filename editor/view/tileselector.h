// Iv_Tileselector: the palette canvas that holds the selected tile or block.
//
// The selection is an anchor tile (selectionX, selectionY: column and row of
// General::tileSize squares from the shown sheet's top-left, not limited to
// the sheet) and a signed extent: selectionW = +n reaches n columns right of
// and including the anchor, -n reaches n columns to its left including it;
// never 0. Rows likewise, + downward. selected_block() normalises it.
//
// A press on the palette anchors a new selection, a drag stretches it, any
// release ends the drag. Coordinates are content pixels of the palette (the
// scroll pane adds its offsets); -1 = the event happened elsewhere.
#pragma once

#include "editor/view/canvas.h"

struct TileBlock {
  int x = 0, y = 0;  // top-left tile column and row
  int w = 1, h = 1;  // width and height in tiles, >= 1
};

class Iv_Tileselector : public Iv_Canvas {
 public:
  // Drawn by tileDrawCallback. Needs no display.
  Iv_Tileselector();

  void mouseDown(int x, int y, int ax, int ay, int button) override;
  void mouseMove(int x, int y, int ax, int ay) override;
  void mouseUp(int x, int y, int ax, int ay, int button) override;

  int selectionX = 0;
  int selectionY = 0;
  int selectionW = 1;
  int selectionH = 1;
  bool selecting = false;  // a press on the palette is being dragged

  TileBlock selected_block() const {
    TileBlock b;
    b.x = selectionW < 0 ? selectionX + selectionW + 1 : selectionX;
    b.w = selectionW < 0 ? -selectionW : selectionW;
    b.y = selectionH < 0 ? selectionY + selectionH + 1 : selectionY;
    b.h = selectionH < 0 ? -selectionH : selectionH;
    return b;
  }
};

// The one palette of the window, created by the shell; nullptr where there is
// none (ivrel-tool, most tests). Read by the palette drawing and the status line.
extern Iv_Tileselector* tileSelector;
