// The tile palette: the chosen sheet at the current scale, with the tile
// selector's block outlined; with no sheet loaded, a hint that says why.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/level_draw.h"
#include "editor/view/palette_hint.h"
#include "editor/view/tileselector.h"

// The palette shows at most this many tile columns and rows of a sheet.
static constexpr int PALETTE_MAX_TILES = 256;

void tileDrawCallback(int ox, int oy, int sx, int sy, int, int, int) {
  if (!tile_sheets_loaded()) {
    draw_palette_hint(sx, sy);
    return;
  }
  const int picked = sheet_combo_selected();
  if (picked < 0 || picked >= (int)tileSheets.size() || !tileSheets[picked]) return;
  const int size = General::tileSize, scale = General::scale;
  if (size <= 0 || scale <= 0) return;
  ALLEGRO_BITMAP* sheet = tileSheets[picked];
  const int cols = std::min(al_get_bitmap_width(sheet) / size, PALETTE_MAX_TILES);
  const int rows = std::min(al_get_bitmap_height(sheet) / size, PALETTE_MAX_TILES);
  if (cols <= 0 || rows <= 0) return;
  al_draw_scaled_bitmap(sheet, 0, 0, (float)(cols * size), (float)(rows * size), (float)(sx - ox),
                        (float)(sy - oy), (float)(cols * size * scale), (float)(rows * size * scale),
                        0);
  if (!tileSelector) return;

  TileBlock b = tileSelector->selected_block();
  b.w = std::min(b.w, cols - b.x);
  b.h = std::min(b.h, rows - b.y);
  if (b.w <= 0 || b.h <= 0) return;  // wholly off the sheet
  const int ts = size * scale;
  const float x = (float)(b.x * ts - ox + sx), y = (float)(b.y * ts - oy + sy);
  const float w = (float)(b.w * ts), h = (float)(b.h * ts);
  const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0), yellow = al_map_rgb(255, 216, 0);
  al_draw_rectangle(x + 0.5f, y + 0.5f, x + w - 0.5f, y + h - 0.5f, black, 1);
  al_draw_rectangle(x + 1.5f, y + 1.5f, x + w - 1.5f, y + h - 1.5f, yellow, 1);
  al_draw_rectangle(x + 2.5f, y + 2.5f, x + w - 2.5f, y + h - 2.5f, black, 1);
}
