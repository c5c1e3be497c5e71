#include "shell/install_paths.h"

#include <allegro5/allegro.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

// Set by the install rules (dist/CMakeLists.txt): the samples folder relative
// to the folder the program is installed in.
#ifndef IVREL_SAMPLES_FROM_BIN
#define IVREL_SAMPLES_FROM_BIN ""
#endif

std::string installed_samples_folder() {
  if (!IVREL_SAMPLES_FROM_BIN[0]) return "";
  ALLEGRO_PATH* exe = al_get_standard_path(ALLEGRO_EXENAME_PATH);
  if (!exe) return "";
  al_set_path_filename(exe, nullptr);
  const std::string candidate = std::string(al_path_cstr(exe, '/')) + IVREL_SAMPLES_FROM_BIN;
  al_destroy_path(exe);
  char resolved[PATH_MAX];
  struct stat st;
  if (!realpath(candidate.c_str(), resolved) || stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode))
    return "";
  return resolved;
}
