/*
 * Turns a printf-style file name into a path inside Allegro's per-user settings folder, creating
 * that folder first.
 */
#include "shell/user_resource.h"

#include <allegro5/allegro.h>
#include <sys/stat.h>

#include <cstdarg>
#include <vector>

// Strips trailing slashes so that joining with "/" gives no doubled separator, but keeps a lone
// "/".
static std::string without_trailing_separator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string getUserResource(const char* fmt, ...) {
  std::string settings_dir;
  if (ALLEGRO_PATH* path = al_get_standard_path(ALLEGRO_USER_SETTINGS_PATH)) {
    settings_dir = without_trailing_separator(al_path_cstr(path, '/'));
    al_destroy_path(path);
  }
  // The whole path: on a new account even ~/.config (or $XDG_CONFIG_HOME)
  // may be missing.
  if (!settings_dir.empty()) make_dirs(settings_dir);

  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  // The first pass only measures the length; the second formats into a buffer of exactly that
  // size, using the copy because the first pass used up args.
  int length = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::vector<char> name(length > 0 ? length + 1 : 1, '\0');
  if (length > 0) std::vsnprintf(name.data(), name.size(), fmt, again);
  va_end(again);
  return settings_dir + "/" + name.data();
}
