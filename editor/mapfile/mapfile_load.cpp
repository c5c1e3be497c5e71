// Iv_Leveleditor::load and load_error: a map file read into the editor.
//
// The file is read into memory once, only as far as its layout can use: the
// header first, then at most the longest body that header allows. The body is
// checked against what the file holds before the level is allocated, so a
// header that promises more cells than the file has fails with the message
// its reading would end with, without costing memory.
#include <allegro5/allegro.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/model/large_block_allocator.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"

TileNumbering current_tile_numbering() {
  TileNumbering n;
  n.sheet_loaded = tile_sheets_loaded();
  n.per_row = tiles_per_row();
  return n;
}

namespace {

// Bytes read from a file: growing the buffer leaves the new bytes
// uninitialised, since the read overwrites them at once; a large file's
// buffer lives on huge pages like the level it becomes.
template <class T>
struct UninitialisedAllocator : LargeBlockAllocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using FileBytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

// Appends bytes of `f` to `buf` until it holds `limit` bytes or the file ends
// or fails (a failing read counts as the end of the file). A file whose size
// is known is read in one go; otherwise in growing chunks, so memory follows
// what the file really holds, not what `limit` allows.
void read_up_to(ALLEGRO_FILE* f, uint64_t limit, FileBytes& buf) {
  const int64_t file_size = al_fsize(f);
  if (file_size >= 0) limit = std::min<uint64_t>(limit, static_cast<uint64_t>(file_size));
  while (buf.size() < limit) {
    const uint64_t missing = limit - buf.size();
    const size_t want = static_cast<size_t>(
        file_size >= 0 ? missing : std::min<uint64_t>(missing, std::max<size_t>(buf.size(), 1 << 16)));
    const size_t old = buf.size();
    buf.resize(old + want);
    const size_t got = al_fread(f, buf.data() + old, want);
    buf.resize(old + got);
    if (got < want) break;
  }
}

}  // namespace

void Iv_Leveleditor::load_error(std::string message, std::string detail) {
  reset_level(General::areaSize, General::areaSize);
  show_message_box("Load Error", message.c_str(), detail.c_str(), nullptr, MSGBOX_PLAIN);
}

bool Iv_Leveleditor::load(std::string filename) {
  groups.clear();
  level_type = get_level_type(filename);

  ALLEGRO_FILE* f = al_fopen(filename.c_str(), "rb");
  if (!f) {
    load_error(map_check_message(MapCheck::Open), "");
    return false;
  }
  FileBytes bytes;
  read_up_to(f, MAP_HEADER_MAX_BYTES, bytes);

  MapHeader header;
  MapCheck failed = MapCheck::Open;
  if (!read_map_header(bytes.data(), bytes.size(), level_type, General::startLayers, header,
                       failed)) {
    al_fclose(f);
    load_error(map_check_message(failed), "");
    return false;
  }
  read_up_to(f, header.body_offset + map_body_max_bytes(header), bytes);
  al_fclose(f);
  if (!map_body_fits(header, bytes.size() - header.body_offset, failed)) {
    load_error(map_check_message(failed), "");
    return false;
  }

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
  if (!read_map_body(bytes.data(), bytes.size(), header, current_tile_numbering(), tiles, groups,
                     failed)) {
    groups.clear();
    load_error(map_check_message(failed), "");
    return false;
  }

  empty_undoes();
  empty_redoes();
  marquee_active = false;
  clipboard_full = false;
  floating = false;
  update_selection_menu_items(width() * height());  // nothing selected yet
  changed = false;
  add_to_recent(filename);
  current_layer = 0;
  return true;
}
