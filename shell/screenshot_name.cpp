/*
 * Builds numbered screenshot paths in a folder and returns the first, counting up from 0, that the
 * caller's test reports as missing.
 */
#include "shell/screenshot_name.h"

#include <cstdio>

std::string screenshot_name(const std::string& home, int n) {
  char name[32];
  // %04d pads to four digits, so n = 7 gives "<home>/Ivrel-Screenshot-0007.png".
  std::snprintf(name, sizeof name, "/Ivrel-Screenshot-%04d.png", n);
  return home + name;
}

std::string first_free_screenshot_name(const std::string& home,
                                       const std::function<bool(const std::string&)>& exists) {
  for (int n = 0; n <= SCREENSHOT_LAST_NUMBER; n++) {
    std::string name = screenshot_name(home, n);
    if (!exists(name)) return name;
  }
  return "";
}
