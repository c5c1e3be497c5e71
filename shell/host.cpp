// The windowed shell's side of editor/host.h: native dialogs, the menu, the
// title and the widget state the editor keeps in step.
#include "editor/host.h"

#include <allegro5/allegro_native_dialog.h>

#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "quib/keystate.h"
#include "shell/app.h"
#include "shell/gtk_window.h"
#include "shell/dialogs.h"
#include "shell/modal_input.h"
#include "shell/menu.h"
#include "shell/user_resource.h"
#include "shell/view_widgets.h"
#include "quib/combobox.h"
#include "shell/layout.h"
#include "editor/view/scrollpane.h"
#include "editor/view/tileselector.h"


// enable_menu_item / disable_menu_item live in shell/menu.cpp with the rest
// of the deferred menu changes.

int show_message_box(const char* title, const char* heading, const char* text, const char* buttons,
                     int flags) {
  // Blocks until the user answers; the returned button number is what Allegro reports, 0 when the
  // box is closed without a button.
  before_modal_box();
  int answer = al_show_native_message_box(display, title, heading, text, buttons, flags);
  after_modal_box();  // key-up and button-up events went to the box
  return answer;
}

std::string choose_save_path(const char* title, const std::string& start_dir, const char* patterns) {
  return run_file_chooser(start_dir, title, patterns, ALLEGRO_FILECHOOSER_SAVE);
}

std::string choose_folder(const char* title, const std::string& start) {
  // With FILE_MUST_EXIST only an existing folder can be picked.
  return run_file_chooser(start, title, nullptr,
                          ALLEGRO_FILECHOOSER_FOLDER | ALLEGRO_FILECHOOSER_FILE_MUST_EXIST);
}

// The combo boxes exist from start-up step 19 on; before that these do nothing.
void layers_changed(int count, int current) {
  if (!layerCombo) return;
  // Example: layers_changed(3, 1) leaves three items with index 1 selected.
  layerCombo->setNumItems(count);
  layerCombo->selected = current;
}

void sheet_combo_clear() {
  if (sheetCombo) sheetCombo->items.clear();
}
void sheet_combo_add_item(const std::string& caption) {
  if (sheetCombo) sheetCombo->items.push_back(caption);
}
void sheet_combo_set_selected(int index) {
  if (sheetCombo) sheetCombo->selected = index;
}
// Returning 0 before the combo boxes exist lets callers run during early start-up.
int layer_combo_num_items() { return layerCombo ? (int)layerCombo->items.size() : 0; }
int layer_combo_selected() { return layerCombo ? layerCombo->selected : 0; }
int sheet_combo_selected() { return sheetCombo ? sheetCombo->selected : 0; }

void level_resized(int width, int height) {
  if (!levelScrollpane) return;
  levelScrollpane->contentWidth = width;
  levelScrollpane->contentHeight = height;
}
void level_pane_scroll_to_origin() {
  // Scrolls back by a distance far larger than any pane's content.
  if (levelScrollpane) levelScrollpane->scrollBy(-1000000, -1000000);
}
LevelPaneView level_pane_view() {
  LevelPaneView view;
  // With no pane the default-constructed view is returned.
  if (!levelScrollpane) return view;
  view.offset_x = static_cast<float>(levelScrollpane->offsetX());
  view.offset_y = static_cast<float>(levelScrollpane->offsetY());
  view.width = static_cast<int>(levelScrollpane->width);  // scroll bars included
  view.height = static_cast<int>(levelScrollpane->height);
  return view;
}
void layer_combo_close() { close_layer_combo(); }
void flush_events() {
  // Drops every event still waiting in the main queue; does nothing before the queue exists.
  if (queue) al_flush_event_queue(queue);
}
void tile_pane_set_content_size(int w, int h) {
  if (!tileScrollpane) return;
  tileScrollpane->contentWidth = w;
  tileScrollpane->contentHeight = h;
}
void tile_selector_reset_selection() {
  if (!tileSelector) return;
  // Back to a one-tile selection at the top-left of the sheet.
  tileSelector->selectionX = tileSelector->selectionY = 0;
  tileSelector->selectionW = tileSelector->selectionH = 1;
}

// Only fixes the two flags for the shell's own overload, which does the work.
void add_to_recent(const std::string& path) { add_to_recent(path, true, false); }

void setTitle() {
  std::string title = "Ivrel";
  // Example: short_filename "cave.lvl" appends " - cave.lvl"; an empty name leaves only the base
  // title.
  if (levelEditor && !levelEditor->short_filename.empty()) title += " - " + levelEditor->short_filename;
  // Before the display exists the title is built but not shown.
  if (display) set_window_title(display, title);
}

std::string tile_sheet_copy_dir() { return getUserResource("tmptiles"); }
