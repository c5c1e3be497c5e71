#include "shell/recent_menu.h"

#include "editor/menu_ids.h"

static constexpr size_t RECENT_CAPTION_MAX = 100;  // characters shown of a longer path

std::string recent_caption(const std::string& path) {
  if (path.size() <= RECENT_CAPTION_MAX) return path;
  return path.substr(0, RECENT_CAPTION_MAX) + "...";
}

void fill_recent_submenu(ALLEGRO_MENU* submenu, const std::vector<std::string>& paths) {
  if (!submenu) return;
  // Position arguments count from 0 downwards (0 is the first item, -1 the
  // second): removing at 0 until nothing is left empties the submenu, whatever
  // it held before.
  while (al_remove_menu_item(submenu, 0)) {
  }
  for (size_t i = 0; i < paths.size(); i++)
    al_append_menu_item(submenu, recent_caption(paths[i]).c_str(), (uint16_t)(RECENT_FIRST_ID + i),
                        0, nullptr, nullptr);
}
