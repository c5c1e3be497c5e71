// The drawing area's final size at start-up.
//
// The window is created at its remembered size; the native menu bar is added
// to it afterwards, on GTK's thread, and takes its height (about 25 pixels)
// from the drawing area some time later, without the program being told
// when. A frame drawn before that is laid out for a taller area and is shown
// pushed down, cut off at the bottom, until the next frame. Start-up waits
// for the area to settle before it draws the first frame.
#pragma once

#include <allegro5/allegro.h>

// Returns once GTK has placed the menu bar and the drawing area below it and
// the area's X window has its final size, or after `limit_seconds` (a slow
// or unusual desktop: start-up then goes on with the size as it stands).
// Call al_acknowledge_resize afterwards to take the size.
void wait_for_settled_client_area(ALLEGRO_DISPLAY* display, double limit_seconds);
