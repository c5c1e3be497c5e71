// The mask colour of tile sheets: opaque magenta (255, 0, 255) marks pixels
// that are not part of any tile.
#pragma once

#include <allegro5/allegro.h>

// Makes every opaque magenta pixel of `sheet` transparent black (0, 0, 0, 0)
// and leaves every other pixel alone: what
// al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255)) does, but reading
// and writing the locked pixels directly where the sheet's format has four
// 8-bit channels (the formats image files load as), instead of converting
// each pixel to and from floating point. Other formats go through
// al_convert_mask_to_alpha itself.
void convert_sheet_mask_to_alpha(ALLEGRO_BITMAP* sheet);
