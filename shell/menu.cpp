/*
 * Describes the menu bar as one flat ALLEGRO_MENU_INFO table for al_build_menu, then changes its
 * items afterwards. Enabling and disabling go through a PendingMenuChanges queue stamped with
 * al_get_time. While anything is queued, menu_item_timer runs and menu_item_timer_ticking tells
 * the main loop head to call apply_pending_menu_changes. The scale items keep one tick between
 * them, and the 32 group items are read back as a bit mask. The Open Recent submenu is refilled
 * from recent_files unless hold_recent_menu holds it, in which case one rebuild waits for the
 * release.
 */
#include "shell/menu.h"

#include <allegro5/allegro.h>

#include <string>

#include "editor/menu_ids.h"
#include "shell/app.h"
#include "shell/gtk_window.h"
#include "shell/menu_pending.h"
#include "shell/recent_menu.h"
#include "shell/settings.h"

// ---- Captions --------------------------------------------------------------
// Tabs push the shortcut text to the right; the keys themselves are handled by
// the main loop and the editor.
static const char* const FILE_STR = "File->";
static const char* const FILE_NEW_ID_STR = "New...\t\t\t\t(Ctrl+N)";
static const char* const FILE_OPEN_ID_STR = "Open...\t\t\t\t(Ctrl+O)";
// The trailing -> makes this caption a submenu; the END_MENU right after it leaves that submenu
// empty, for build_recent to fill.
static const char* const FILE_RECENT_STR = "Open Recent...->";
static const char* const FILE_SAVE_ID_STR = "Save\t\t\t\t(Ctrl+S)";
static const char* const FILE_SAVE_AS_ID_STR = "Save As...\t\t\t(Ctrl+Shift+S)";
static const char* const FILE_RELOAD_TILES_ID_STR = "Reload Tiles";
static const char* const FILE_LOAD_TILES_ID_STR = "Load Tiles...";
static const char* const FILE_SET_TILE_SIZE_ID_STR = "Set Tile Size...";
static const char* const FILE_EXIT_ID_STR = "Exit";
static const char* const EDIT_STR = "Edit->";
static const char* const EDIT_UNDO_ID_STR = "Undo\t\t\t\t\t(Ctrl+Z)";
static const char* const EDIT_REDO_ID_STR = "Redo\t\t\t\t\t(Ctrl+Y)";
static const char* const EDIT_COPY_ID_STR = "Copy\t\t\t\t\t(Ctrl+C)";
static const char* const EDIT_COPY_ALL_ID_STR = "Copy (all layers)\t\t\t(Ctrl+Shift+C)";
static const char* const EDIT_CUT_ID_STR = "Cut\t\t\t\t\t\t(Ctrl+X)";
static const char* const EDIT_CUT_ALL_ID_STR = "Cut (all layers)\t\t\t(Ctrl+Shift+X)";
static const char* const EDIT_DELETE_ID_STR = "Delete\t\t\t\t\t(Delete)";
static const char* const EDIT_DELETE_ALL_ID_STR = "Delete (all layers)\t\t(Shift+Delete)";
static const char* const EDIT_PASTE_ID_STR = "Paste\t\t\t\t\t(Ctrl+V)";
static const char* const EDIT_SELECT_ALL_ID_STR = "Select All\t\t\t\t(Ctrl+A)";
static const char* const EDIT_SELECT_NONE_ID_STR = "Select None\t\t\t\t(Ctrl+D)";
static const char* const EDIT_INVERT_ID_STR = "Invert Selection\t\t\t(Ctrl+Shift+I)";
static const char* const LAYER_STR = "Layer->";
static const char* const LAYER_BEFORE_ID_STR = "Insert Layer Before\t\t\t(Alt+Up)";
static const char* const LAYER_AFTER_ID_STR = "Insert Layer After\t\t\t(Alt+Down)";
static const char* const LAYER_DELETE_ID_STR = "Delete Layer\t\t\t\t(Alt+L)";
static const char* const SCALE_STR = "Scale->";
// Indexed by scale minus one, so SCALE_ITEM(10) takes "10x".
static const char* const SCALE_ID_STR[10] = {"1x", "2x", "3x", "4x", "5x", "6x", "7x", "8x", "9x", "10x"};
static const char* const GROUP_STR = "Group->";
// Group n takes entry n-1, so GROUP_ITEM(32) gets "32".
static const char* const GROUP_ID_STR[32] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                             "9",  "10", "11", "12", "13", "14", "15", "16",
                                             "17", "18", "19", "20", "21", "22", "23", "24",
                                             "25", "26", "27", "28", "29", "30", "31", "32"};
static const char* const HELP_STR = "Help->";
static const char* const HELP_QUICK_REFERENCE_ID_STR = "Quick Reference\t\t(Ctrl+H)";

// Allegro's separator id; its own macro does not compile as C++17 (narrowing).
static constexpr uint16_t SEPARATOR_ID = (uint16_t)-1;

// One table entry: the caption, the id narrowed to the table's uint16_t id field, the flags, and
// no icon.
#define ITEM(caption, id, flags) {caption, (uint16_t)(id), (int)(flags), nullptr}
#define SEPARATOR {nullptr, SEPARATOR_ID, 0, nullptr}
// A null caption with id 0 closes the submenu being filled; the table's last END_MENU closes the
// table itself.
#define END_MENU {nullptr, 0, 0, nullptr}
#define CHECK ALLEGRO_MENU_ITEM_CHECKBOX
#define OFF ALLEGRO_MENU_ITEM_DISABLED
// Scale n gets id MENU_SCALE + n and a checkbox, and only 3 starts checked: SCALE_ITEM(3) is "3x",
// MENU_SCALE + 3, checkbox and checked.
#define SCALE_ITEM(n) ITEM(SCALE_ID_STR[n - 1], MENU_SCALE + n, CHECK | (n == 3 ? ALLEGRO_MENU_ITEM_CHECKED : 0))
#define GROUP_ITEM(n) ITEM(GROUP_ID_STR[n - 1], MENU_GROUP + n, CHECK)
// Expands to the eight group items after b: GROUP_ITEMS_8(8) gives groups 9..16 with ids
// MENU_GROUP + 9 to MENU_GROUP + 16, so the uses with b = 0, 8, 16, 24 cover groups 1..32.
#define GROUP_ITEMS_8(b) GROUP_ITEM(b + 1), GROUP_ITEM(b + 2), GROUP_ITEM(b + 3), GROUP_ITEM(b + 4), \
    GROUP_ITEM(b + 5), GROUP_ITEM(b + 6), GROUP_ITEM(b + 7), GROUP_ITEM(b + 8)

// Order matters: each "->" caption opens a submenu whose items follow until its END_MENU. Because
// Open Recent nests inside File, File needs two END_MENU entries, one after Open Recent and one
// after Exit.
ALLEGRO_MENU_INFO main_menu_info[] = {
    ITEM(FILE_STR, MENU_FILE, 0),
      ITEM(FILE_NEW_ID_STR, FILE_NEW_ID, 0),
      ITEM(FILE_OPEN_ID_STR, FILE_OPEN_ID, 0),
      ITEM(FILE_RECENT_STR, MENU_RECENT, 0),
      END_MENU,
      ITEM(FILE_SAVE_ID_STR, FILE_SAVE_ID, 0),
      ITEM(FILE_SAVE_AS_ID_STR, FILE_SAVE_AS_ID, 0),
      SEPARATOR,
      ITEM(FILE_RELOAD_TILES_ID_STR, FILE_RELOAD_TILES_ID, 0),
      ITEM(FILE_LOAD_TILES_ID_STR, FILE_LOAD_TILES_ID, 0),
      ITEM(FILE_SET_TILE_SIZE_ID_STR, FILE_SET_TILE_SIZE_ID, 0),
      SEPARATOR,
      ITEM(FILE_EXIT_ID_STR, FILE_EXIT_ID, 0),
      END_MENU,
    ITEM(EDIT_STR, MENU_EDIT, 0),
      ITEM(EDIT_UNDO_ID_STR, EDIT_UNDO_ID, OFF),
      ITEM(EDIT_REDO_ID_STR, EDIT_REDO_ID, OFF),
      SEPARATOR,
      ITEM(EDIT_COPY_ID_STR, EDIT_COPY_ID, OFF),
      ITEM(EDIT_COPY_ALL_ID_STR, EDIT_COPY_ALL_ID, OFF),
      ITEM(EDIT_CUT_ID_STR, EDIT_CUT_ID, OFF),
      ITEM(EDIT_CUT_ALL_ID_STR, EDIT_CUT_ALL_ID, OFF),
      ITEM(EDIT_DELETE_ID_STR, EDIT_DELETE_ID, OFF),
      ITEM(EDIT_DELETE_ALL_ID_STR, EDIT_DELETE_ALL_ID, OFF),
      ITEM(EDIT_PASTE_ID_STR, EDIT_PASTE_ID, OFF),
      SEPARATOR,
      ITEM(EDIT_SELECT_ALL_ID_STR, EDIT_SELECT_ALL_ID, 0),
      ITEM(EDIT_SELECT_NONE_ID_STR, EDIT_SELECT_NONE_ID, OFF),
      ITEM(EDIT_INVERT_ID_STR, EDIT_INVERT_SELECTION_ID, 0),
      END_MENU,
    ITEM(LAYER_STR, MENU_LAYER, 0),
      ITEM(LAYER_BEFORE_ID_STR, LAYER_BEFORE_ID, 0),
      ITEM(LAYER_AFTER_ID_STR, LAYER_AFTER_ID, 0),
      ITEM(LAYER_DELETE_ID_STR, LAYER_DELETE_ID, 0),
      END_MENU,
    ITEM(SCALE_STR, MENU_SCALE, 0),
      SCALE_ITEM(1), SCALE_ITEM(2), SCALE_ITEM(3), SCALE_ITEM(4), SCALE_ITEM(5),
      SCALE_ITEM(6), SCALE_ITEM(7), SCALE_ITEM(8), SCALE_ITEM(9), SCALE_ITEM(10),
      END_MENU,
    ITEM(GROUP_STR, MENU_GROUP, 0),
      GROUP_ITEMS_8(0), GROUP_ITEMS_8(8), GROUP_ITEMS_8(16), GROUP_ITEMS_8(24),
      END_MENU,
    ITEM(HELP_STR, MENU_HELP, 0),
      ITEM(HELP_QUICK_REFERENCE_ID_STR, HELP_QUICK_REFERENCE_ID, 0),
      END_MENU,
    END_MENU,
};

// ---- Deferred enable/disable ----------------------------------------------

static PendingMenuChanges pending_changes;
// True while menu_item_timer runs; the main loop head calls apply_pending_menu_changes only then.
bool menu_item_timer_ticking = false;

// The change is queued with the time it was asked for. The timer is started only once it exists,
// so an earlier request is queued without setting menu_item_timer_ticking.
static void request_change(int id, bool enable) {
  if (menu_item_timer) {
    al_start_timer(menu_item_timer);  // also resumes a stopped timer
    menu_item_timer_ticking = true;
  }
  pending_changes.request(id, enable, al_get_time());
}

void enable_menu_item(int id) { request_change(id, true); }
void disable_menu_item(int id) { request_change(id, false); }

// Applies the entries PendingMenuChanges finds due, setting flags 0 or disabled; nothing is set
// while menu is null. Once the queue is empty the timer stops, and later loop heads skip this
// call.
void apply_pending_menu_changes() {
  pending_changes.apply_due(al_get_time, [](int id, bool enabled) {
    if (menu) al_set_menu_item_flags(menu, id, enabled ? 0 : ALLEGRO_MENU_ITEM_DISABLED);
  });
  if (pending_changes.empty()) {
    if (menu_item_timer) al_stop_timer(menu_item_timer);
    menu_item_timer_ticking = false;
  }
}

// ---- Check items -------------------------------------------------------------

void toggleCheckboxes(int scale) {
  // One scale item keeps its tick: scale 4 leaves MENU_SCALE + 4 checked and clears the other
  // nine. A scale outside 1..10 clears all ten.
  for (int i = 1; i <= 10; i++) {
    int flags = ALLEGRO_MENU_ITEM_CHECKBOX | (i == scale ? ALLEGRO_MENU_ITEM_CHECKED : 0);
    al_set_menu_item_flags(menu, MENU_SCALE + i, flags);
  }
}

// Bit i is set when item GROUP_1_ID + i is checked; for example, checked items 0 and 2 give 0b101
// = 5.
unsigned checked_group_mask() {
  unsigned mask = 0;
  for (int i = 0; i < 32; i++)
    if (al_get_menu_item_flags(menu, GROUP_1_ID + i) & ALLEGRO_MENU_ITEM_CHECKED) mask |= 1u << i;
  return mask;
}

// ---- Recent files --------------------------------------------------------------

static bool recent_menu_held = false;
// Set when build_recent was called during a hold, so the release rebuilds once.
static bool recent_menu_stale = false;

// main holds the submenu from building the menu until after the first frame.
void hold_recent_menu(bool hold) {
  recent_menu_held = hold;
  if (!hold && recent_menu_stale) build_recent();
}

// Does nothing before the menu exists, and during a hold only marks the submenu stale. Otherwise
// it refills the submenu from recent_files and passes show_captions_literally their captions in
// list order.
void build_recent() {
  if (!menu) return;
  recent_menu_stale = recent_menu_held;
  if (recent_menu_held) return;
  fill_recent_submenu(al_find_menu(menu, MENU_RECENT), recent_files);
  std::vector<std::string> captions;
  for (const std::string& path : recent_files) captions.push_back(recent_caption(path));
  show_captions_literally(display, captions);
}

// With rebuildMenu false only the list changes; the submenu keeps its old items until the next
// build_recent.
void add_to_recent(std::string path, bool rebuildMenu, bool append) {
  insert_recent_file(path, append);
  if (rebuildMenu) build_recent();
}
