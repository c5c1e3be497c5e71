// The two modal numeric input boxes as the main loop runs them: opening,
// routing every event to the open box, and closing.
#pragma once

#include <allegro5/allegro.h>

// Set Tile Size (menu): opens the tile size box unless it is open.
void open_tile_size_dialog();
// New: opens the level size box unless it is open.
void open_level_size_dialog();

// True while either box is open.
bool input_dialog_open();
// Puts the open box, if any, above every other floating window.
void raise_input_dialog();

// Routes one event to the open box (the tile size box first): mouse presses
// to the toolkit when on the box, then to the content's buttons and fields;
// Escape closes, Enter validates and applies or shows "Invalid Input" and
// closes, Tab switches fields, other keys edit. Everything is consumed.
void route_to_input_dialog(ALLEGRO_EVENT& event);

// A close request for `widget`: closes the box whose title bar or content it
// names. False when it names neither.
bool close_input_dialog_for(void* widget);

// Closes any open box (before menu commands, resizes and the exit).
void maybe_remove_input_getters();
