// Iv_Leveleditor::load and load_error: a map file read into the editor.
//
// The header is read first; the body, at most the longest one that header
// allows, is read from a regular file a window at a time while the level is
// filled, so the file never sits in memory whole beside the level. Other
// input (a pipe) is read into memory as far as its bytes arrive, since its
// length is known only then. The body's length is checked before the level is
// allocated, so a header that promises more cells than the file has fails
// with the message its reading would end with, without costing memory.
#include <sys/stat.h>

#include <string>

#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/map_file_input.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"

TileNumbering current_tile_numbering() {
  TileNumbering n;
  n.sheet_loaded = tile_sheets_loaded();
  n.per_row = tiles_per_row();
  return n;
}

void Iv_Leveleditor::load_error(std::string message, std::string detail) {
  reset_level(General::areaSize, General::areaSize);
  show_message_box("Load Error", message.c_str(), detail.c_str(), nullptr, MSGBOX_PLAIN);
}

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool is_folder_or_regular(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode));
}

}  // namespace

bool Iv_Leveleditor::load(std::string filename) {
  if (!read_level_file(filename, get_level_type(filename))) return false;
  add_to_recent(filename);
  return true;
}

bool Iv_Leveleditor::read_level_file(const std::string& filename, LEVEL_TYPE type) {
  groups.clear();
  level_type = type;

  // Every failure shows its message over an empty level; a file that is
  // there but could not be read is remembered, so that Save asks before
  // replacing it (it may hold a level of another type, or be a newer file).
  auto fail = [&](MapCheck check, const std::string& detail) {
    load_error(map_check_message(check), detail);
    if (exists(filename)) unloadable_file = filename;
    return false;
  };

  MapFileInput input;
  const auto accept =
      streams_allowed ? MapFileInput::Accept::AnyReadable : MapFileInput::Accept::RegularFiles;
  if (!input.open(filename, accept)) {
    const bool special = exists(filename) && !is_folder_or_regular(filename);
    return fail(MapCheck::Open, special ? filename + " is not a regular file." : "");
  }
  FileBytes bytes;
  input.read_up_to(MAP_HEADER_MAX_BYTES, bytes);

  MapHeader header;
  MapCheck failed = MapCheck::Open;
  if (!read_map_header(bytes.data(), bytes.size(), level_type, General::startLayers, header,
                       failed))
    return fail(failed, "");
  MapBodySource body = input.body(header.body_offset, map_body_max_bytes(header), bytes);
  if (!map_body_fits(header, body.size(), failed)) return fail(failed, "");

  // What size(width, height) does, except that the records are not
  // blank-filled first: read_map_body writes every one of them.
  layers = header.layers;
  empty_undoes();
  empty_redoes();
  selected_count = 0;
  tiles.resize_for_overwrite(header.width, header.height, layers);
  row_selected.assign(header.height, 0);
  column_selected.assign(header.width, 0);
  layer_visible.assign(layers, true);
  resizeScrollpane();
  if (!read_map_body(body, header, current_tile_numbering(), tiles, groups, failed)) {
    groups.clear();
    return fail(failed, "");
  }

  empty_undoes();
  empty_redoes();
  marquee_active = false;
  clipboard_full = false;
  floating = false;
  unloadable_file.clear();
  update_selection_menu_items(width() * height());  // nothing selected yet
  changed = false;
  current_layer = 0;
  return true;
}
