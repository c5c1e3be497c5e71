// Modifier keys as the editor reads them: from the toolkit's table of held
// keys at the moment an event is handled (quib/keystate.h).
#pragma once

#include <allegro5/keycodes.h>

#include "quib/keystate.h"

inline bool shift_held() {
  return quib::isKeyDown(ALLEGRO_KEY_LSHIFT) || quib::isKeyDown(ALLEGRO_KEY_RSHIFT);
}
inline bool ctrl_held() {
  return quib::isKeyDown(ALLEGRO_KEY_LCTRL) || quib::isKeyDown(ALLEGRO_KEY_RCTRL);
}
// Alt or AltGr.
inline bool alt_held() {
  return quib::isKeyDown(ALLEGRO_KEY_ALT) || quib::isKeyDown(ALLEGRO_KEY_ALTGR);
}
