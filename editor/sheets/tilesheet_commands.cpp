#include "editor/sheets/tilesheet_commands.h"

#include "editor/general.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"

namespace {

// Gives the tile pane the palette's size; left alone when nothing is loaded.
void size_tile_pane() {
  if (!tile_sheets_loaded()) return;
  int w = 0, h = 0;
  get_ss(&w, &h);
  tile_pane_set_content_size(w, h);
}

}  // namespace

std::string selectDir(const std::string& start) {
  return choose_folder("Select Tile Set", start + "/");
}

void reload_tiles() {
  loadTileSheets(tile_load_path.c_str());
  size_tile_pane();
  sheet_combo_set_selected(0);
}

void load_tiles(const std::string& start_dir) {
  std::string folder = selectDir(start_dir);
  if (folder.empty()) return;
  tile_load_path = folder;
  save_tile_load_path = folder;
  reload_tiles();
}

void set_tile_size(int n) {
  // The dialog accepts only positive sizes; a size of 0 or less would address no tile.
  if (n <= 0 || n == General::tileSize) return;
  int answer = show_message_box("Warning", "Tile size changes can alter the level structure.",
                                "Continue?", nullptr, MSGBOX_YES_NO);
  if (answer != 1) return;

  General::tileSize = n;
  loadTileSheets(tile_load_path.c_str());
  if (levelEditor) levelEditor->resizeScrollpane();
  level_pane_scroll_to_origin();
  my_tile_size = n;
  save_tile_size = n;
  tile_selector_reset_selection();
  size_tile_pane();
}
