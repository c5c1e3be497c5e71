#include "quib/dispatch.h"

#include "quib/keystate.h"

namespace quib {

void handleEvent(const ALLEGRO_EVENT& event) {
  switch (event.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
      setKeyDown(event.keyboard.keycode, true);
      break;
    case ALLEGRO_EVENT_KEY_UP:
      setKeyDown(event.keyboard.keycode, false);
      break;
    default:
      break;
  }
}

}  // namespace quib
