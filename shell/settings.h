// The shell's remembered settings and the settings file "config.txt".
//
// The globals are read once at start-up (read_settings_file) and written once
// at exit (write_settings_file); in between only the commands named beside
// each global change them.
#pragma once

#include <string>
#include <vector>

extern int window_x, window_y;   // top-left corner in desktop pixels; both < 0 = none remembered
extern int window_w, window_h;   // client area size in pixels (1280 x 800 until read)
extern bool window_maximized;    // mirrors the GTK window state; written at exit
extern int last_scale;           // display scale to write back (changes with every scale change)
extern std::vector<std::string> recent_files;  // newest first, at most MAX_RECENT_FILES, no duplicates

constexpr int MAX_RECENT_FILES = 10;

// Puts every setting above (and the shared ones of editor/general.h) back to
// its value before the settings file is read.
void reset_shell_settings();

// Reads `path` if it can be opened; silently does nothing otherwise.
// Lines are "key=value"; unknown keys and lines without "=" are ignored.
// A final line without a line feed is not used.
void read_settings_file(const std::string& path);

// Truncates `path` and writes every setting, one "key=value" line each, in the
// fixed order window_x, window_y, window_w, window_h, window_maximized,
// tile_size, last_scale, tile_path, recent0.. . Returns false when the file
// could not be written (the caller ignores it: an unwritable settings file is
// not worth bothering the user with at exit).
bool write_settings_file(const std::string& path);

// Recent-files list rule shared by the settings reader and the map commands:
// removes `path` if present, then inserts it at the front (or the end when
// `append`), and drops the entry beyond the tenth.
void insert_recent_file(const std::string& path, bool append);

// Replaces values no window can use by the defaults: a client size outside
// 1..16384 pixels becomes 1280 x 800, a scale outside 1..10 becomes 3.
// Called once after the settings file and before the window is made.
void sanitize_remembered_settings();
