// Native menu item ids. The editor asks for items to be enabled or disabled by
// these ids (through the host); the shell's menu description uses the same ids.
#pragma once

enum MenuId : int {
  MENU_FILE = 1,
  FILE_NEW_ID = 2,
  FILE_OPEN_ID = 3,
  MENU_RECENT = 4,
  FILE_SAVE_ID = 5,
  FILE_SAVE_AS_ID = 6,
  FILE_RELOAD_TILES_ID = 7,
  FILE_LOAD_TILES_ID = 8,
  FILE_SET_TILE_SIZE_ID = 9,
  FILE_EXIT_ID = 10,
  MENU_EDIT = 11,
  EDIT_UNDO_ID = 12,
  EDIT_REDO_ID = 13,
  EDIT_SELECT_ALL_ID = 14,
  EDIT_SELECT_NONE_ID = 15,
  EDIT_INVERT_SELECTION_ID = 16,
  EDIT_COPY_ID = 17,
  EDIT_COPY_ALL_ID = 18,
  EDIT_CUT_ID = 19,
  EDIT_CUT_ALL_ID = 20,
  EDIT_DELETE_ID = 21,
  EDIT_DELETE_ALL_ID = 22,
  EDIT_PASTE_ID = 23,
  MENU_SCALE = 24,
  SCALE_1_ID = 25,   // 25..34 = 1x..10x
  SCALE_10_ID = 34,
  MENU_GROUP = 35,
  GROUP_1_ID = 36,   // 36..67 = groups 1..32
  GROUP_32_ID = 67,
  MENU_LAYER = 68,
  LAYER_BEFORE_ID = 69,
  LAYER_AFTER_ID = 70,
  LAYER_DELETE_ID = 71,
  MENU_HELP = 72,
  HELP_QUICK_REFERENCE_ID = 73,
  RECENT_FIRST_ID = 4095,  // 4095..4104 = recent file 0..9
  RECENT_LAST_ID = 4104,
};
