// The native menu bar: its description, deferred enable/disable requests, the
// Scale check marks and the recent-files submenu.
//
// Enable/disable requests (enable_menu_item / disable_menu_item of
// editor/host.h) are not applied at once: each is due 0.1 s after the last
// request for the same item, so a burst of requests changes the native menu
// once. The main loop applies due changes at its head.
#pragma once

#include <allegro5/allegro_native_dialog.h>

#include <string>

// The menu description, built once with al_build_menu.
extern ALLEGRO_MENU_INFO main_menu_info[];

// Set while changes are pending (menu_item_timer then runs so the loop wakes up).
extern bool menu_item_timer_ticking;

// Applies every pending change that is due; stops menu_item_timer when none is left.
void apply_pending_menu_changes();

// Checks the Scale item of `scale` and unchecks the nine others; a scale
// outside 1..10 leaves all ten unchecked.
void toggleCheckboxes(int scale);

// Makes the recent-files submenu equal to recent_files (captions cut to 100
// characters followed by "...").
void build_recent();

// While held, build_recent only notes that the submenu is out of date; letting
// go builds it once if so. Start-up holds it until the first frame is on the
// screen: every submenu change waits for GTK's thread, which is busy showing
// the window until then, and nobody can open the menu before it is shown.
void hold_recent_menu(bool hold);

// Recent-files rule of the map commands: `path` moves to the front (or the end
// when `append`), at most ten kept; with `rebuildMenu` the submenu follows.
void add_to_recent(std::string path, bool rebuildMenu, bool append);

// Bit i set when the Group item i+1 carries a check mark.
unsigned checked_group_mask();
