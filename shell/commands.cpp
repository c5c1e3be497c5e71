// Index, in menu order: File (new, open, recent, save, save as, tiles, tile
// size, exit), Edit (undo, redo, clipboard, selection), Layer, Scale, Group, Help, then the
// dispatch by id.
#include "shell/commands.h"

#include <allegro5/allegro.h>

#include <string>

#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "editor/menu_ids.h"
#include "editor/sheets/tilesheet_commands.h"
#include "editor/sheets/tilesheets.h"
#include "shell/app.h"
#include "shell/exit.h"
#include "shell/input_dialogs.h"
#include "shell/map_commands.h"
#include "shell/menu.h"
#include "shell/quick_reference.h"
#include "shell/settings.h"
#include "shell/layout.h"

namespace {

// ---- File ---------------------------------------------------------------------

void file_new() { new_map(); }
void file_open() { do_open(); }
void file_recent(int index) { open_recent(index); }
void file_save() { save_map(false); }
void file_save_as() { save_map(true); }
void file_reload_tiles() { reload_tiles(); }

// The Load Tiles chooser starts at the -tiles folder of the command line, or
// at the working directory: not at the tile folder in use.
void file_load_tiles() {
  std::string start = command_line_tiles;
  if (start.empty()) {
    char* cwd = al_get_current_directory();
    start = cwd ? cwd : ".";
    al_free(cwd);
  }
  load_tiles(start);
}

void file_set_tile_size() { open_tile_size_dialog(); }  // does nothing while it is open

bool file_exit() { return confirm_exit_and_save_settings(); }

// ---- Edit ---------------------------------------------------------------------

void edit_undo() {
  levelEditor->doUndo();
  close_layer_combo();
}
void edit_redo() {
  levelEditor->doRedo();
  close_layer_combo();
}
void edit_copy() { levelEditor->copy_cut(ALLEGRO_KEY_C, false); }
void edit_copy_all() { levelEditor->copy_cut(ALLEGRO_KEY_C, true); }
void edit_cut() { levelEditor->copy_cut(ALLEGRO_KEY_X, false); }
void edit_cut_all() { levelEditor->copy_cut(ALLEGRO_KEY_X, true); }

// Floating content is made the selection first and deleted without a
// snapshot of its own (the float already pushed one).
void edit_delete(bool all_layers) {
  Iv_Leveleditor& editor = *levelEditor;
  if (editor.floating) {
    editor.marquee_float_to_selection();
    editor.delete_marquee(all_layers, false);
  } else {
    editor.delete_marquee(all_layers, true);
  }
}

void edit_paste() { levelEditor->paste(); }
void edit_select_all() { levelEditor->selectAll(); }
void edit_select_none() { levelEditor->anchor_marquee(false); }
void edit_invert_selection() { levelEditor->invertSelection(); }

// ---- Layer --------------------------------------------------------------------

void layer_before() {
  levelEditor->insertLayer(levelEditor->current_layer);
  close_layer_combo();
}

// After the last layer of the list means appending (-1).
void layer_after() {
  Iv_Leveleditor& editor = *levelEditor;
  const bool last = editor.current_layer == layer_combo_num_items() - 1;
  editor.insertLayer(last ? -1 : editor.current_layer + 1);
  close_layer_combo();
}

void layer_delete() {
  levelEditor->deleteLayer(levelEditor->current_layer);
  close_layer_combo();
}

// ---- Group --------------------------------------------------------------------

// The menu toggled the clicked item itself; the editor takes all 32 marks.
void group_toggled() { levelEditor->group_flags = checked_group_mask(); }

// ---- Help ---------------------------------------------------------------------

void help_quick_reference() { add_help(); }  // does nothing while it is open

}  // namespace

// ---- Scale --------------------------------------------------------------------

void set_scale(int n) {
  General::scale = n;
  last_scale = n;
  levelEditor->resizeScrollpane();
  if (tile_sheets_loaded()) {
    int w = 0, h = 0;
    get_ss(&w, &h);
    tile_pane_set_content_size(w, h);
  }
  toggleCheckboxes(n);
}

// ---- Dispatch -------------------------------------------------------------------

bool run_menu_command(int id) {
  if (id >= SCALE_1_ID && id <= SCALE_10_ID) {
    set_scale(id - MENU_SCALE);
    return false;
  }
  if (id >= GROUP_1_ID && id <= GROUP_32_ID) {
    group_toggled();
    return false;
  }
  if (id >= RECENT_FIRST_ID && id <= RECENT_LAST_ID) {
    file_recent(id - RECENT_FIRST_ID);
    return false;
  }
  switch (id) {
    case FILE_NEW_ID: file_new(); break;
    case FILE_OPEN_ID: file_open(); break;
    case FILE_SAVE_ID: file_save(); break;
    case FILE_SAVE_AS_ID: file_save_as(); break;
    case FILE_RELOAD_TILES_ID: file_reload_tiles(); break;
    case FILE_LOAD_TILES_ID: file_load_tiles(); break;
    case FILE_SET_TILE_SIZE_ID: file_set_tile_size(); break;
    case FILE_EXIT_ID: return file_exit();
    case EDIT_UNDO_ID: edit_undo(); break;
    case EDIT_REDO_ID: edit_redo(); break;
    case EDIT_COPY_ID: edit_copy(); break;
    case EDIT_COPY_ALL_ID: edit_copy_all(); break;
    case EDIT_CUT_ID: edit_cut(); break;
    case EDIT_CUT_ALL_ID: edit_cut_all(); break;
    case EDIT_DELETE_ID: edit_delete(false); break;
    case EDIT_DELETE_ALL_ID: edit_delete(true); break;
    case EDIT_PASTE_ID: edit_paste(); break;
    case EDIT_SELECT_ALL_ID: edit_select_all(); break;
    case EDIT_SELECT_NONE_ID: edit_select_none(); break;
    case EDIT_INVERT_SELECTION_ID: edit_invert_selection(); break;
    case LAYER_BEFORE_ID: layer_before(); break;
    case LAYER_AFTER_ID: layer_after(); break;
    case LAYER_DELETE_ID: layer_delete(); break;
    case HELP_QUICK_REFERENCE_ID: help_quick_reference(); break;
    default: break;  // submenu headings, and items whose commands are not built yet
  }
  return false;
}
