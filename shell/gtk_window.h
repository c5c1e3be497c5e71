// What the shell does to the window through GTK directly: the maximised
// state, the minimum size, maximising, the title, the icon, and questions
// asked of GTK's thread.
//
// GTK runs on the native-dialog add-on's own thread: requests from the main
// thread are handed over with g_idle_add; the window-state handler runs there.
#pragma once

#include <allegro5/allegro.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Connects the window-state handler that keeps window_maximized up to date.
void watch_window_state(ALLEGRO_DISPLAY* display);
// Copies the flag the handler last stored into window_maximized.
void sync_window_maximized();
// Asks GTK for a minimum client size (Allegro's own constraint call is ignored
// for a GTK top-level window).
void request_minimum_size(ALLEGRO_DISPLAY* display, int w, int h);
// Asks GTK to maximise the window.
void request_maximize(ALLEGRO_DISPLAY* display);
// The GTK window's size in pixels: the whole client area inside the window
// manager's frame, menu bar included. Asks GTK on its own thread and waits;
// false (nothing written) when GTK did not answer.
bool query_window_size(ALLEGRO_DISPLAY* display, int* w, int* h);
// Runs `ask` on GTK's thread and waits up to `timeout` for it to have run.
// False when it had not: it may still run later, so it must own (or share)
// whatever it writes.
bool ask_gtk(std::function<void()> ask, std::chrono::milliseconds timeout);
// Sets the window title on GTK's thread without waiting: while GTK is busy
// (drawing the menu bar at start-up) the caller goes on; GTK sets the titles
// in the order they were asked for.
void set_window_title(ALLEGRO_DISPLAY* display, const std::string& title);
// Sets the window icon from an opaque bitmap (through an XPM image).
void set_icon_linux(ALLEGRO_DISPLAY* display, ALLEGRO_BITMAP* bitmap);
// Gives the first items of the menu bar's one second-level submenu (File >
// Open Recent) these captions, shown as they are. Allegro reads "&" in a
// caption as a mnemonic mark and has no way to escape it; file paths may
// hold any character.
void show_captions_literally(ALLEGRO_DISPLAY* display, std::vector<std::string> captions);
