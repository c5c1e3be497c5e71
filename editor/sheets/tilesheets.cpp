// Sheet list, load, and the geometry everything else reads from sheet 0.
#include "editor/sheets/tilesheets.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/sheets/blank_table.h"
#include "editor/general.h"
#include "editor/host.h"
#include "editor/sheets/sheet_mask.h"
#include "editor/sheets/sheet_names.h"
#include "editor/sheets/tilesheet_renumber.h"
#include "editor/view/bitmap_lock.h"

std::vector<ALLEGRO_BITMAP*> tileSheets;
BlankTable blank;

namespace {

std::vector<std::string> sheet_files;  // sheet_files[i]: the file tileSheets[i] came from

// Destroys every loaded sheet and empties the list (the list owns them).
void discard_sheets() {
  for (ALLEGRO_BITMAP* sheet : tileSheets) al_destroy_bitmap(sheet);
  tileSheets.clear();
  sheet_files.clear();
}

}  // namespace

unsigned tile_sheets_generation = 0;

void loadTileSheets(const char* dir) {
  // A directory with any TGA sheet uses its TGA sheets only.
  // A folder that cannot be listed is reported once, by the first listing.
  bool listed = false;
  std::vector<std::string> candidates = readSheetNames(dir, ".tga", &listed);
  if (candidates.empty() && listed) candidates = readSheetNames(dir, ".png");
  // Stable, so files with equal keys keep the directory's order.
  std::stable_sort(candidates.begin(), candidates.end(), tilesSort);

  discard_sheets();
  ++tile_sheets_generation;
  sheet_combo_clear();
  // Decoded, masked and scanned in memory; made textures (while a display
  // is current and the new-bitmap flags allow) only at the end: one upload
  // each, and nothing read back from a texture.
  const int flags = al_get_new_bitmap_flags();
  {
    const NewMemoryBitmaps in_memory;
    for (const std::string& file : candidates) {
      ALLEGRO_BITMAP* sheet = al_load_bitmap(file.c_str());
      if (!sheet) {
        // The sheets before it stay; the ones after it are not tried. Said, so
        // that tiles numbered from missing sheets have a reason.
        std::fprintf(stderr, "failed to load tile sheet '%s'\n", file.c_str());
        break;
      }
      convert_sheet_mask_to_alpha(sheet);
      char caption[32];
      std::snprintf(caption, sizeof caption, "Sheet %d", static_cast<int>(tileSheets.size()));
      tileSheets.push_back(sheet);
      sheet_files.push_back(file);
      sheet_combo_add_item(caption);
    }
  }
  if (tileSheets.empty()) return;  // `blank` keeps its previous content

  renumber_level_tiles(tiles_per_row());
  blank = build_blank_table(tileSheets, General::tileSize);
  if (!(flags & ALLEGRO_MEMORY_BITMAP) && al_get_current_display())
    for (ALLEGRO_BITMAP* sheet : tileSheets) al_convert_bitmap(sheet);
}

int tiles_per_row() {
  if (tileSheets.empty() || General::tileSize <= 0) return 0;
  return al_get_bitmap_width(tileSheets[0]) / General::tileSize;
}

bool tile_sheets_loaded() { return !tileSheets.empty(); }

const std::vector<std::string>& tile_sheet_files() { return sheet_files; }

void get_ss(int* w, int* h) {
  if (tileSheets.empty()) return;
  const int per_row = tiles_per_row();
  const int per_column =
      General::tileSize > 0 ? al_get_bitmap_height(tileSheets[0]) / General::tileSize : 0;
  *w = std::min(per_row, 256) * General::tileSize * General::scale;
  *h = std::min(per_column, 256) * General::tileSize * General::scale;
}
