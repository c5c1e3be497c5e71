// What each menu item does, one function per item id, in the order of the
// menu description (shell/menu.cpp). The main loop passes every menu click
// here; the map and tile sheet commands and their dialogs are called from here.
#pragma once

// Runs the command of menu item `id`. Submenu headings and unknown ids do
// nothing. Returns true when the user confirmed leaving the program.
bool run_menu_command(int id);

// Scale n (1..10): zoom, remembered scale, pane sizes and the Scale check mark.
void set_scale(int n);
