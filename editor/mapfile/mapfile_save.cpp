// Iv_Leveleditor::save(filename, type) and save(saveAs): the Save and Save As
// commands and the writing of the level in its level type's layout.
#include <allegro5/allegro.h>
#include <sys/stat.h>

#include <vector>

#include "editor/mapfile/file_names.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/mapfile/safe_file_write.h"
#include "quib/keystate.h"

namespace {

std::string save_error;  // why the last save(filename, type) failed; "" after a success

bool is_fifo(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool ask_to_replace_unloadable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return true;  // gone meanwhile: nothing to lose
  const std::string heading = last_path_component(path) + " could not be loaded!";
  const int answer = show_message_box("Warning", heading.c_str(),
                                      "Really replace it with this map?", nullptr, MSGBOX_YES_NO);
  quib::clearKeyState();
  return answer == 1;
}

}  // namespace

const std::string& last_save_error() { return save_error; }

bool Iv_Leveleditor::save(std::string name, LEVEL_TYPE type) {
  return write_level_file(name, type, true);
}

bool Iv_Leveleditor::store(const std::string& name, LEVEL_TYPE type) {
  old_filename = filename;
  old_short_filename = short_filename;
  filename = name;
  short_filename = last_path_component(name);
  return write_level_file(name, type, false);
}

bool Iv_Leveleditor::write_level_file(const std::string& name, LEVEL_TYPE type, bool interactive) {
  save_error.clear();
  const LEVEL_TYPE old_type = level_type;
  const LevelTypeSettings old_settings = current_level_type_settings();
  // 0 = the type the file name (or the command line) stands for; 1..4 = that type.
  level_type = type == LEVEL_TYPE_UNKNOWN ? get_level_type(name) : apply_level_type(type);

  // A save that does not happen leaves the level as it was: its type, the
  // settings that type applied, its file names and `changed`.
  auto abandon = [&](const std::string& why) {
    level_type = old_type;
    restore_level_type_settings(old_settings);
    filename = old_filename;
    short_filename = old_short_filename;
    save_error = why;
    return false;
  };

  bool loss_accepted = !interactive;  // a batch save was asked for with its losses
  // A FIFO would hold the window until some other program reads it.
  if (interactive && is_fifo(name)) return abandon("A FIFO is not a map file.");
  if (interactive && old_type != LEVEL_TYPE_UNKNOWN && old_type != level_type) {
    const int answer = show_message_box(
        "Warning",
        "Changing the level type can cause information loss. We recommend backing up this level "
        "before proceeding.",
        "Proceed anyway?", nullptr, MSGBOX_YES_NO);
    quib::clearKeyState();
    if (answer != 1) return abandon("The change of level type was declined.");
    loss_accepted = true;
  }
  // Without that Yes, a save that would drop whole layers is refused: the old
  // file stays as it was.
  std::string error;
  if (!loss_accepted && !map_layout_stores_every_layer(tiles, level_type, General::startLayers, error))
    return abandon(error);

  FileBytes bytes;
  if (!write_map_bytes(tiles, groups, level_type, General::startLayers, current_tile_numbering(),
                       bytes, error))
    return abandon(error);
  if (!write_saved_file(name, bytes.data(), bytes.size(), error)) return abandon(error);

  // Types 2 and 4 show every layer's solid marks.
  if (level_type == LEVEL_TYPE_MAP || level_type == LEVEL_TYPE_NAMED_AREA)
    draw_solids.assign(layers, true);
  changed = false;
  mark_snapshots_unsaved();
  if (interactive) {
    show_message_box("Saved", "", "The map has been saved.", "OK", MSGBOX_PLAIN);
    quib::clearKeyState();
  }
  add_to_recent(name);
  return true;
}

bool Iv_Leveleditor::save(bool saveAs) {
  std::string name;
  if (!saveAs && !filename.empty()) {
    name = filename;
  } else {
    const std::string start = save_dir ? al_path_cstr(save_dir, ALLEGRO_NATIVE_PATH_SEP) : "";
    const std::string chosen = choose_save_path("Save Area", start, "*.*");
    quib::clearKeyState();
    if (!chosen.empty()) {
      // The dialogs start in the folder of the file chosen last.
      if (save_dir) al_destroy_path(save_dir);
      save_dir = al_create_path(chosen.c_str());
      al_set_path_filename(save_dir, nullptr);
      name = chosen;
    }
  }
  if (name.empty()) return false;
  // A file named by the command line (or kept from before) that is there but
  // failed to load is never replaced without a question; No writes nothing.
  if (name == unloadable_file && !saveAs && !ask_to_replace_unloadable(name)) return false;
  // What floats is part of what the user sees: it is put down first, as
  // Select None does (one undo step).
  if (floating) anchor_marquee(false);

  old_filename = filename;
  old_short_filename = short_filename;
  filename = name;
  short_filename = last_path_component(name);
  if (save(name, LEVEL_TYPE_UNKNOWN)) {
    unloadable_file.clear();
    update_layer_menu_items();  // the saved type may fix the layer count
    return true;
  }
  show_message_box("Save Error", "Invalid input!", "File could not be saved at this location!",
                   nullptr, MSGBOX_PLAIN);
  return false;
}
