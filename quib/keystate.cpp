#include "quib/keystate.h"

namespace quib {

static bool keyState[KEY_COUNT];  // written by setKeyDown / clearKeyState, read by isKeyDown

bool isKeyDown(int keycode) { return keycode >= 0 && keycode < KEY_COUNT && keyState[keycode]; }

void setKeyDown(int keycode, bool down) {
  if (keycode >= 0 && keycode < KEY_COUNT) keyState[keycode] = down;
}

void clearKeyState() {
  for (bool& k : keyState) k = false;
}

}  // namespace quib
