#include "editor/view/level_picture.h"

#include <allegro5/allegro.h>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/view/level_draw.h"
#include "editor/view/view_state.h"

ALLEGRO_BITMAP* make_level_picture(std::string& error) {
  if (!levelEditor) {
    error = "no level";
    return nullptr;
  }
  Iv_Leveleditor& e = *levelEditor;
  const long long w = (long long)e.width() * General::tileSize;
  const long long h = (long long)e.height() * General::tileSize;
  if (w <= 0 || h <= 0) {
    error = "the level has no cells to draw";
    return nullptr;
  }
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  if (w > LEVEL_PICTURE_MAX_EDGE || h > LEVEL_PICTURE_MAX_EDGE ||
      w * h > LEVEL_PICTURE_MAX_PIXELS) {
    error = "the picture would be " + size + " pixels, more than the largest image that can be made (" +
            std::to_string(LEVEL_PICTURE_MAX_EDGE) + " pixels a side, " +
            std::to_string(LEVEL_PICTURE_MAX_PIXELS) + " pixels in all)";
    return nullptr;
  }

  const int old_scale = General::scale;
  General::scale = 1;
  e.resizeScrollpane();
  ALLEGRO_BITMAP* picture = al_create_bitmap((int)w, (int)h);
  if (picture) {
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    draw_yellow_and_purple = false;
    levelDrawCallback(0, 0, 0, 0, (int)w, (int)h, -1);
    draw_yellow_and_purple = true;
    al_set_target_bitmap(previous);
  } else {
    error = "cannot make a picture of " + size + " pixels (out of memory?)";
  }
  General::scale = old_scale;
  e.resizeScrollpane();
  return picture;
}
