// The shell's long-lived objects. Created once by start-up (shell/main.cpp),
// in start-up order, and never replaced; the process exit releases them.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_native_dialog.h>

#include <string>

#include "editor/view/view_state.h"  // solid_bmp, moved_tile_bmp

extern ALLEGRO_DISPLAY* display;            // the one window
extern ALLEGRO_MENU* menu;                  // its native menu bar
extern ALLEGRO_EVENT_QUEUE* queue;          // every event source of the program
extern ALLEGRO_TIMER* timer;                // 0.1 s redraw ticks while something animates
extern ALLEGRO_TIMER* menu_item_timer;      // 0.1 s ticks while menu item changes are pending
extern ALLEGRO_EVENT_SOURCE evtsrc;         // the program's own events (close requests)

extern ALLEGRO_FONT* font;                  // 16 px, the widgets' font
extern ALLEGRO_FONT* help_font_tiny;        // 9 px
extern ALLEGRO_FONT* help_font_small;       // 13 px
extern ALLEGRO_FONT* help_font_big;         // 16 px
extern ALLEGRO_FONT* help_font;             // one of the three above, by window size

extern ALLEGRO_MOUSE_CURSOR* mouse_cursor;

// Tool bar icons, in tool bar order.
enum ToolIcon {
  PENCIL_ICON, CLEAR_ICON, CLONE_ICON, FILL_ICON, MACRO_ICON, MAGIC_WAND_ICON, MARQUEE_ICON,
  MOVER_ICON, RECORD_ICON, SCREENSHOT_ICON, SOLIDS_ICON, TOGGLE_LAYER_ICON, TOGGLE_SOLIDS_ICON,
  TOOL_ICON_COUNT
};
extern ALLEGRO_BITMAP* tool_icons[TOOL_ICON_COUNT];

// Path of config.txt, fixed at start-up and used again at exit.
extern std::string settings_path;
// The -tiles folder of the command line, "" when none was given (start of
// the Load Tiles chooser).
extern std::string command_line_tiles;

// The redraw step: clear to white, draw the widget tree, flip.
void draw();
