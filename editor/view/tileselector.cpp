/*
 * Turns palette presses and drags into the tile selection: a press anchors a 1x1 selection, moves
 * while held stretch its signed extent, and any release stops stretching.
 */
#include "editor/view/tileselector.h"

#include "editor/general.h"
#include "editor/view/level_draw.h"

Iv_Tileselector* tileSelector = nullptr;

Iv_Tileselector::Iv_Tileselector() : Iv_Canvas(tileDrawCallback) {}

// Tile column (or row) under a content pixel; 0 for a degenerate tile size.
static int tile_at(int pixel) {
  const int ts = General::tileSize, s = General::scale;
  if (ts <= 0 || s <= 0) return 0;
  return (pixel / ts) / s;
}

void Iv_Tileselector::mouseDown(int x, int y, int, int, int) {
  if (x < 0) return;
  selecting = true;
  selectionW = selectionH = 1;
  selectionX = tile_at(x);
  selectionY = tile_at(y);
}

void Iv_Tileselector::mouseMove(int x, int y, int, int) {
  if (!selecting || x < 0) return;
  const int c = tile_at(x), r = tile_at(y);
  // Signed so the anchor stays inside: anchor 4 with the pointer on column 2 gives -3, covering
  // columns 2..4; column 4 itself gives +1.
  selectionW = c >= selectionX ? c - selectionX + 1 : c - selectionX - 1;
  selectionH = r >= selectionY ? r - selectionY + 1 : r - selectionY - 1;
}

void Iv_Tileselector::mouseUp(int, int, int, int, int) { selecting = false; }
