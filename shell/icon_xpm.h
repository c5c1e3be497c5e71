// The window icon as XPM text, as GDK reads it (gdk_pixbuf_new_from_xpm_data).
#pragma once

#include <string>
#include <vector>

struct ALLEGRO_BITMAP;

// The XPM lines of `bitmap`: the values line "W H C 8", the transparent
// colour "00000000\tc None", one "%08x\tc #rrggbb" line per opaque colour in
// order of first appearance (rows from the top, each from the left), then one
// line per pixel row, 8 characters a pixel. Pixels that are not fully opaque
// are transparent. Empty when the bitmap cannot be locked.
std::vector<std::string> icon_xpm_lines(ALLEGRO_BITMAP* bitmap);
