/*
 * Loads the program's text fonts from a font file in the working directory, then from up to eight
 * of the desktop's sans faces as fontconfig sorts them, and finally tells the user in a message
 * box when none loads. load_all_from fills the shared font globals from one path. choose_help_font
 * then picks one of the three help sizes by the display's size, so the display must exist before
 * load_fonts runs.
 */
#include "shell/fonts.h"

#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_ttf.h>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/app.h"

static const char* const FONT_FILE = "font.ttf";

// Files of the desktop's sans faces, best match first, as fontconfig ranks
// them for "sans" (scalable outlines only: FreeType reads TrueType and
// OpenType). Empty when fontconfig knows none.
static std::vector<std::string> system_sans_fonts() {
  std::vector<std::string> files;
  if (!FcInit()) return files;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
  if (!pattern) return files;
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // With trim set to true, fontconfig drops faces that add no character coverage beyond earlier
  // ones, and the rest come back best match first.
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  for (int i = 0; fonts && i < fonts->nfont; i++) {
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    // A face that does not report FC_SCALABLE at all is kept; only one that reports it as false is
    // skipped.
    if (FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
      continue;
    files.emplace_back(reinterpret_cast<const char*>(file));
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return files;
}

static bool load_all_from(const char* path) {
  ALLEGRO_FONT* f16 = al_load_ttf_font(path, 16, 0);
  if (!f16) return false;
  // font is set as soon as the 16 px load succeeds, so a failed help size still leaves it on this
  // face until a later path overwrites it.
  font = f16;
  help_font_tiny = al_load_ttf_font(path, 9, 0);
  help_font_small = al_load_ttf_font(path, 13, 0);
  help_font_big = al_load_ttf_font(path, 16, 0);
  // True only when all four sizes loaded from the same path.
  return help_font_tiny && help_font_small && help_font_big;
}

bool load_fonts() {
  if (load_all_from(FONT_FILE)) {
    choose_help_font();
    return true;
  }
  std::fprintf(stderr, "Ivrel: cannot load \"%s\" from the working directory.\n", FONT_FILE);
  // At most a few tries: a face that FreeType refuses is rare, and the
  // sorted list holds every font of the system.
  constexpr size_t MAX_TRIES = 8;
  const std::vector<std::string> fallbacks = system_sans_fonts();
  // Example: with 20 sorted faces only the first eight are tried; with 3, all three are.
  for (size_t i = 0; i < fallbacks.size() && i < MAX_TRIES; i++) {
    if (load_all_from(fallbacks[i].c_str())) {
      std::fprintf(stderr, "Ivrel: using %s instead.\n", fallbacks[i].c_str());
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
  // Example: 1920x1080 gets the big font, 1280x720 the small one, and 1366x600 the tiny one,
  // because its height is under 700.
  if (w >= 1900 && h >= 900)
    help_font = help_font_big;
  else if (w >= 1200 && h >= 700)
    help_font = help_font_small;
  else
    help_font = help_font_tiny;
}
