/*
 * Builds the per-user recovery folder path from the two environment values, trimming trailing
 * slashes so the fixed suffix joins with exactly one slash.
 */
#include "editor/recovery/recovery_location.h"

#include <cstdlib>

std::string recovery_folder_for(const char* xdg_state_home, const char* home) {
  std::string state;
  if (xdg_state_home && xdg_state_home[0] == '/')
    state = xdg_state_home;
  else if (home && home[0] != '\0')
    state = std::string(home) + "/.local/state";
  else
    return "";
  while (state.size() > 1 && state.back() == '/') state.pop_back();
  if (state == "/") state.clear();  // the root itself: no doubled slash
  // Traced: "/s//" trims to "/s" and gives "/s/Brackwyn/Ivrel/recovery"; a bare "/" gives
  // "/Brackwyn/Ivrel/recovery".
  return state + "/Brackwyn/Ivrel/recovery";
}

std::string recovery_folder_from_environment() {
  return recovery_folder_for(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}
