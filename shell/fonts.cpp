#include "shell/fonts.h"

#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>

#include "shell/app.h"

static const char* const FONT_FILE = "font.ttf";
// Tried in order when font.ttf is not usable.
static const char* const FALLBACK_FONTS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

static bool load_all_from(const char* path) {
  ALLEGRO_FONT* f16 = al_load_ttf_font(path, 16, 0);
  if (!f16) return false;
  font = f16;
  help_font_tiny = al_load_ttf_font(path, 9, 0);
  help_font_small = al_load_ttf_font(path, 13, 0);
  help_font_big = al_load_ttf_font(path, 16, 0);
  return help_font_tiny && help_font_small && help_font_big;
}

bool load_fonts() {
  if (load_all_from(FONT_FILE)) {
    choose_help_font();
    return true;
  }
  std::fprintf(stderr, "Ivrel: cannot load \"%s\" from the working directory.\n", FONT_FILE);
  for (const char* fallback : FALLBACK_FONTS) {
    if (load_all_from(fallback)) {
      std::fprintf(stderr, "Ivrel: using %s instead.\n", fallback);
      choose_help_font();
      return true;
    }
  }
  std::fprintf(stderr, "Ivrel: no TrueType font found; exiting.\n");
  al_show_native_message_box(display, "Font Missing", "No usable font was found.",
                             "Put a TrueType font named font.ttf in the working directory.", nullptr,
                             ALLEGRO_MESSAGEBOX_ERROR);
  return false;
}

void choose_help_font() {
  const int w = al_get_display_width(display), h = al_get_display_height(display);
  if (w >= 1900 && h >= 900)
    help_font = help_font_big;
  else if (w >= 1200 && h >= 700)
    help_font = help_font_small;
  else
    help_font = help_font_tiny;
}
