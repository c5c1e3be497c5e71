/*
 * Copies the level out of the editor into a RecoveryCapture on the main thread, then, on the
 * worker, writes any floating content into the copied cells and encodes them. When the level's own
 * type cannot hold the level, encoding falls back through the other layouts. capture_level has to
 * run before each encode_capture. encode_capture clears `floating`, so encoding the same capture
 * again does not anchor the content twice.
 */
#include "editor/recovery/recovery_capture.h"

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/selection/floating_anchor.h"

void capture_level(const Iv_Leveleditor& editor, RecoveryCapture& into) {
  into.tiles = editor.tiles;
  into.groups = editor.groups;
  into.floating = editor.floating;
  // The clipboard is shared only while something floats. Otherwise the reference is reset to an
  // empty grid, so a share held from an earlier capture is dropped here on the main thread.
  into.floating_content = editor.floating ? editor.clipboard : SharedTileGrid();
  into.float_x = editor.float_x;
  into.float_y = editor.float_y;
  into.current_layer = editor.current_layer;
  into.all_layers = editor.clipboard_all_layers;
  into.one_solids_layer = one_solids_layer;
  into.type3_layers = General::startLayers;
  into.numbering = current_tile_numbering();
  into.info.original = editor.filename;
  // Set only when the name recorded as unloadable is the level's current file; an empty recorded
  // name never matches.
  into.info.original_unloadable =
      !editor.unloadable_file.empty() && editor.unloadable_file == editor.filename;
  into.info.level_type = level_type_for_save(editor.filename);
  // Starts equal to the level type; encode_capture overwrites it with the layout it actually used.
  into.info.layout = into.info.level_type;
  into.info.tiles_folder = tile_load_path;
  into.info.tile_size = General::tileSize;
  // Cleared so a reused capture carries no values from the last copy.
  into.info.written = 0;
  into.info.copy.clear();
}

bool encode_capture(RecoveryCapture& capture, FileBytes& out, std::string& error) {
  if (capture.floating) {
    anchor_floating_content(capture.tiles, capture.floating_content, capture.float_x,
                            capture.float_y, capture.current_layer, capture.all_layers,
                            capture.one_solids_layer);
    // The reference to the content is dropped by the next capture_level, on
    // the main thread: the editor's clipboard only ever sees its count from there.
    capture.floating = false;
  }
  const LEVEL_TYPE own = capture.info.level_type;
  const LEVEL_TYPE fallbacks[] = {LEVEL_TYPE_DEFAULT, LEVEL_TYPE_NAMED_AREA, LEVEL_TYPE_MAP,
                                  LEVEL_TYPE_AREA};
  // Only this first attempt writes into `error`; the fallbacks use a local `why`, so on total
  // failure `error` keeps the reason given for the level's own type.
  if (write_map_bytes(capture.tiles, capture.groups, own, capture.type3_layers,
                      capture.numbering, out, error)) {
    capture.info.layout = own;
    return true;
  }
  // Tries the layouts in the order of `fallbacks`, skipping `own`, which has already failed.
  for (LEVEL_TYPE layout : fallbacks) {
    std::string why;
    if (layout != own && write_map_bytes(capture.tiles, capture.groups, layout,
                                         capture.type3_layers, capture.numbering, out, why)) {
      capture.info.layout = layout;
      return true;
    }
  }
  return false;
}
