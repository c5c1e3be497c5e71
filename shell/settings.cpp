#include "shell/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "editor/general.h"

int window_x = -1, window_y = -1;
int window_w = 1280, window_h = 800;
bool window_maximized = true;
int last_scale = 3;
std::vector<std::string> recent_files;

// Lines longer than this arrive in pieces of LINE_BUFFER - 1 bytes, each
// treated as a line of its own (matches the fixed buffer older versions used).
static constexpr int LINE_BUFFER = 1000;

void reset_shell_settings() {
  window_x = window_y = -1;
  window_w = 1280;
  window_h = 800;
  window_maximized = true;
  last_scale = 3;
  recent_files.clear();
  reset_general_settings();
}

static int to_int(const char* text) { return (int)std::strtol(text, nullptr, 10); }

void insert_recent_file(const std::string& path, bool append) {
  auto it = std::find(recent_files.begin(), recent_files.end(), path);
  if (it != recent_files.end()) recent_files.erase(it);
  if (append)
    recent_files.push_back(path);
  else
    recent_files.insert(recent_files.begin(), path);
  if ((int)recent_files.size() > MAX_RECENT_FILES) recent_files.erase(recent_files.begin() + MAX_RECENT_FILES);
}

// Stores one key/value pair; `recent` collects the numbered recent entries.
static void apply_setting(const char* key, const char* value, std::map<long, std::string>& recent) {
  if (!std::strcmp(key, "window_x")) {
    window_x = to_int(value);
  } else if (!std::strcmp(key, "window_y")) {
    window_y = to_int(value);
  } else if (!std::strcmp(key, "window_w")) {
    window_w = to_int(value);
  } else if (!std::strcmp(key, "window_h")) {
    window_h = to_int(value);
  } else if (!std::strcmp(key, "window_maximized")) {
    window_maximized = to_int(value) == 1;
  } else if (!std::strcmp(key, "tile_size")) {
    my_tile_size = save_tile_size = to_int(value);
    if (my_tile_size > 0) General::tileSize = my_tile_size;
  } else if (!std::strcmp(key, "last_scale")) {
    last_scale = General::scale = to_int(value);
  } else if (!std::strcmp(key, "tile_path")) {
    tile_load_path = save_tile_load_path = value;
  } else if (!std::strncmp(key, "recent", 6)) {
    recent[std::strtol(key + 6, nullptr, 10)] = value;
  }
}

void read_settings_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return;
  std::map<long, std::string> recent;  // entry number -> path; a later line replaces an earlier one
  char line[LINE_BUFFER];
  // A read that runs into the end of the file means the line had no line
  // feed: such a final line may have been cut short by a crash and is dropped.
  while (std::fgets(line, sizeof line, f) && !std::feof(f)) {
    char* newline = std::strchr(line, '\n');
    if (newline) *newline = '\0';
    char* eq = std::strchr(line, '=');
    if (!eq) continue;
    *eq = '\0';
    apply_setting(line, eq + 1, recent);
  }
  std::fclose(f);
  int taken = 0;
  for (const auto& entry : recent) {
    if (taken++ == MAX_RECENT_FILES) break;
    insert_recent_file(entry.second, true);
  }
}

bool write_settings_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "window_x=%d\n", window_x);
  std::fprintf(f, "window_y=%d\n", window_y);
  std::fprintf(f, "window_w=%d\n", window_w);
  std::fprintf(f, "window_h=%d\n", window_h);
  std::fprintf(f, "window_maximized=%d\n", window_maximized ? 1 : 0);
  std::fprintf(f, "tile_size=%d\n", save_tile_size);
  std::fprintf(f, "last_scale=%d\n", last_scale);
  std::fprintf(f, "tile_path=%s\n", save_tile_load_path.c_str());
  for (size_t i = 0; i < recent_files.size() && (int)i < MAX_RECENT_FILES; i++)
    std::fprintf(f, "recent%d=%s\n", (int)i, recent_files[i].c_str());
  bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

void sanitize_remembered_settings() {
  constexpr int MAX_WINDOW_EDGE = 16384;
  if (window_w < 1 || window_w > MAX_WINDOW_EDGE || window_h < 1 || window_h > MAX_WINDOW_EDGE) {
    window_w = 1280;
    window_h = 800;
  }
  if (General::scale < 1 || General::scale > 10) General::scale = last_scale = 3;
}
