// The images compiled into the program (assets/), decoded at start-up.
#pragma once

#include <allegro5/allegro.h>

// Decodes the thirteen tool icons (with linear filtering) into tool_icons.
// Returns false when any of them cannot be decoded.
bool load_tool_icons();

// Decodes one embedded PNG with the current new-bitmap flags; nullptr on failure.
ALLEGRO_BITMAP* load_embedded_png(const unsigned char* data, unsigned int size);

// Window icon (handed to GTK), mouse cursor, and the two level markers.
void load_window_icon();
void load_mouse_cursor();
void load_markers();
