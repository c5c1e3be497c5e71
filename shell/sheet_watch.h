// Tile sheets that follow their files: when a sheet file of the tile folder
// in use is written, added, removed or renamed while the editor runs, the
// sheets are loaded again as Reload Tiles loads them, keeping the level, the
// selection, the picked tile, the chosen sheet and the palette's scroll
// position.
//
// A thread waits on the kernel's change notification (inotify) for the tile
// folder and, once a burst of changes has been quiet for a moment, posts one
// event into the main loop; nothing wakes the program while the folder is
// unchanged. Before reloading, every sheet file is decoded once: a file
// caught half-written, or one that does not load, keeps the previous sheets
// (one line on stderr until a load succeeds again) and is tried again at the
// next change.
#pragma once

#include <allegro5/allegro.h>

// Starts watching tile_load_path. Once, at start-up, after the event queue
// exists. Without inotify (or a folder that cannot be watched) nothing is
// watched and Reload Tiles works as before.
void start_sheet_watch();

// Main loop, after the shell has acted on `event`: reloads the sheets when
// the watcher says they changed, and follows tile_load_path when it changed
// (Load Tiles).
void sheet_watch_after_event(const ALLEGRO_EVENT& event);
