// What the editor library needs from whoever hosts it.
//
// This is a link seam: the editor calls these free functions and each program
// links exactly one implementation of them. The windowed shell implements them
// with native dialogs, menus and widgets (shell/host.cpp); the tests link a
// recorder that logs every call and answers questions from a script
// (tests/support/test_host.cpp); ivrel-tool links a silent one (tool/tool_host.cpp).
//
// Every native message box, question and file chooser the editor shows goes
// through here, never straight to Allegro. Implementations that show a modal
// dialog clear the toolkit's key state afterwards.
#pragma once

#include <string>

// ---- Menu items (ids in editor/menu_ids.h) ---------------------------------
// Requests that an item become enabled / disabled. The shell applies requests
// lazily and merges them per item; only the last request for an id matters.
void enable_menu_item(int id);
void disable_menu_item(int id);

// ---- Message boxes ---------------------------------------------------------
// Flags for show_message_box; the values match Allegro's native message box flags.
enum MessageBoxFlags : int {
  MSGBOX_PLAIN = 0,
  MSGBOX_WARN = 1 << 0,
  MSGBOX_ERROR = 1 << 1,
  MSGBOX_OK_CANCEL = 1 << 2,
  MSGBOX_YES_NO = 1 << 3,
  MSGBOX_QUESTION = 1 << 4,
};
// Shows a modal box. `buttons` is a "|"-separated list of custom button
// captions or nullptr for the default ones. Returns 0 when the box was closed
// without a choice, 1 for the first button (OK / Yes), 2 for the second (No).
int show_message_box(const char* title, const char* heading, const char* text,
                     const char* buttons, int flags);

// ---- File choosers ---------------------------------------------------------
// Save chooser: returns the chosen path, or "" unless exactly one was chosen.
std::string choose_save_path(const char* title, const std::string& start_dir,
                             const char* patterns);
// Folder chooser for existing folders, starting at `start`: the chosen folder
// or "" when cancelled.
std::string choose_folder(const char* title, const std::string& start);

// ---- Events: what changed in the level -------------------------------------
// The host keeps its own widgets in step with these (the layer list, the level
// pane's scroll range); the editor does not know how they are shown.
// The level has `count` layers now and `current` is the one edited; sent after
// a layer is added, deleted or chosen, and for a new or opened level.
void layers_changed(int count, int current);
// The level's picture is `width` x `height` display pixels now (cells x tile
// size x scale); sent after a resize, a new or opened level, a scale or tile
// size change.
void level_resized(int width, int height);

// ---- Widgets the editor keeps in step --------------------------------------
// The sheet combo box: items "Sheet 0".. appended as sheets load.
void sheet_combo_clear();
void sheet_combo_add_item(const std::string& caption);
void sheet_combo_set_selected(int index);
// What the two combo boxes show now (read by the level and palette drawing).
int layer_combo_num_items();
int layer_combo_selected();
int sheet_combo_selected();
// The level pane shows its top-left corner.
void level_pane_scroll_to_origin();
// Content size of the palette's scroll pane, in display pixels.
void tile_pane_set_content_size(int w, int h);
// The level pane's scroll offsets (content pixels at its top-left corner) and
// its whole size in display pixels, scroll bars included (paste placement).
struct LevelPaneView {
  float offset_x = 0, offset_y = 0;
  int width = 0, height = 0;
};
LevelPaneView level_pane_view();
// Closes the layer combo box's list if it is open (after undo, redo and layer keys).
void layer_combo_close();
// Drops every event waiting in the program's queue (after a save from the keyboard,
// so that keys pressed while a dialog was up do not act).
void flush_events();
// The tile selector's selection becomes anchor (0, 0), extent (1, 1).
void tile_selector_reset_selection();

// ---- Shell bookkeeping -----------------------------------------------------
// Puts `path` first in the recent-files list and rebuilds the recent submenu.
void add_to_recent(const std::string& path);
// Refreshes the window title from the editor's file name.
void setTitle();
// Folder into which every accepted tile sheet file is copied as it is listed
// (the shell's "tmptiles" folder in the settings directory); "" = copy nothing.
// The folder is never created: when it does not exist the copy is skipped.
std::string tile_sheet_copy_dir();
