#include "shell/exit.h"

#include <allegro5/allegro_native_dialog.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "shell/app.h"
#include "shell/dialogs.h"
#include "shell/gtk_window.h"
#include "shell/settings.h"

bool confirm_exit_and_save_settings() {
  if (levelEditor && levelEditor->has_unsaved_work()) {
    if (!ask_yes_no("Confirm Exit", "The map has changed!", "Really exit?")) return false;
  }
  al_get_window_position(display, &window_x, &window_y);
  // The whole client area, menu bar included: a window made with that size
  // next time comes up exactly as large as this one.
  if (!query_window_size(display, &window_w, &window_h)) {
    window_w = al_get_display_width(display);
    window_h = al_get_display_height(display);
  }
  sync_window_maximized();
  for (ALLEGRO_BITMAP*& icon : tool_icons) {
    al_destroy_bitmap(icon);
    icon = nullptr;
  }
  if (!write_settings_file(settings_path))
    std::fprintf(stderr, "Ivrel: cannot write the settings file %s: %s\n", settings_path.c_str(),
                 std::strerror(errno));
  return true;
}
