// The Open Recent submenu, kept equal to recent_files.
#pragma once

#include <allegro5/allegro_native_dialog.h>

#include <string>
#include <vector>

// Caption of a recent file: the path, or its first 100 characters (not
// bytes) followed by "..." when it is longer. Bytes of the path that are not
// UTF-8 text are shown as U+FFFD, one each; the caption is always UTF-8.
std::string recent_caption(const std::string& path);

// Empties `submenu` and appends one item per path, item i with id
// RECENT_FIRST_ID + i, flags 0, caption recent_caption(path).
void fill_recent_submenu(ALLEGRO_MENU* submenu, const std::vector<std::string>& paths);
