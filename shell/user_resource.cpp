#include "shell/user_resource.h"

#include <allegro5/allegro.h>
#include <sys/stat.h>

#include <cstdarg>
#include <vector>

// Creates `dir` with mode 0755 unless it exists; errors are ignored.
static void make_dir_if_missing(const std::string& dir) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) mkdir(dir.c_str(), 0755);
}

static std::string without_trailing_separator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string getUserResource(const char* fmt, ...) {
  std::string settings_dir, parent_dir;
  if (ALLEGRO_PATH* path = al_get_standard_path(ALLEGRO_USER_SETTINGS_PATH)) {
    settings_dir = without_trailing_separator(al_path_cstr(path, '/'));
    al_drop_path_tail(path);
    parent_dir = without_trailing_separator(al_path_cstr(path, '/'));
    al_destroy_path(path);
  }
  if (!parent_dir.empty()) make_dir_if_missing(parent_dir);
  if (!settings_dir.empty()) make_dir_if_missing(settings_dir);

  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::vector<char> name(length > 0 ? length + 1 : 1, '\0');
  if (length > 0) std::vsnprintf(name.data(), name.size(), fmt, again);
  va_end(again);
  return settings_dir + "/" + name.data();
}
