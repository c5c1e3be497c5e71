/*
 * Holds the shell's long-lived globals, each null or empty until start-up sets it, and the redraw
 * step, which paints the widget tree over white and shows the frame.
 */
#include "shell/app.h"

#include "quib/draw.h"

ALLEGRO_DISPLAY* display = nullptr;
ALLEGRO_MENU* menu = nullptr;
ALLEGRO_EVENT_QUEUE* queue = nullptr;
ALLEGRO_TIMER* timer = nullptr;
ALLEGRO_TIMER* menu_item_timer = nullptr;
ALLEGRO_EVENT_SOURCE evtsrc;

ALLEGRO_FONT* font = nullptr;
ALLEGRO_FONT* help_font_tiny = nullptr;
ALLEGRO_FONT* help_font_small = nullptr;
ALLEGRO_FONT* help_font_big = nullptr;
ALLEGRO_FONT* help_font = nullptr;

ALLEGRO_MOUSE_CURSOR* mouse_cursor = nullptr;
ALLEGRO_BITMAP* tool_icons[TOOL_ICON_COUNT] = {};

std::string settings_path;
std::string command_line_tiles;

void draw() {
  // The clear runs first so that the areas no widget covers show white rather than the last frame.
  al_clear_to_color(al_map_rgb(255, 255, 255));
  quib::draw();
  al_flip_display();
}
