// Construction, the blank-level reset, size and destruction of the level.
#include <allegro5/allegro.h>

#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/view/level_draw.h"

Iv_Leveleditor::Iv_Leveleditor(DrawCallback callback, int layer_count, Iv_Tileselector* selector)
    : Iv_Canvas(callback) {
  // Every other member starts from its initialiser: flags false, counters 0,
  // cursor and current tile/sheet -1, tool 0, containers empty.
  layers = layer_count;
  tileSelector = selector;
  reset_level(General::areaSize, General::areaSize);
}

Iv_Leveleditor::Iv_Leveleditor(int layer_count)
    : Iv_Leveleditor(levelDrawCallback, layer_count, nullptr) {}

Iv_Leveleditor::~Iv_Leveleditor() {
  if (save_dir) al_destroy_path(save_dir);
}

void Iv_Leveleditor::reset_level(int width, int height) {
  layers = General::startLayers;
  current_layer = 0;
  empty_undoes();
  empty_redoes();
  size(width, height);

  if (save_dir) al_destroy_path(save_dir);
  save_dir = al_create_path(nullptr);
  filename = "";
  short_filename = "";
  unloadable_file.clear();

  marquee_active = false;
  clipboard_full = false;
  floating = false;
  selected_count = 0;
  changed = false;
  level_type = LEVEL_TYPE_UNKNOWN;

  // Nothing is selected in the new level; it has cells to select.
  update_selection_menu_items(tiles.width() * tiles.height());
}

void Iv_Leveleditor::size(int width, int height) {
  empty_undoes();
  empty_redoes();
  selected_count = 0;
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  tiles.resize_blank(width, height, layers);
  row_selected.assign(height, 0);
  column_selected.assign(width, 0);
  layer_visible.assign(layers > 0 ? layers : 0, true);
  sync_selection_menu();  // nothing is selected any more
}
