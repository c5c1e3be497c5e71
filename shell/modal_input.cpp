#include "shell/modal_input.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <allegro5/keycodes.h>

#include "quib/dispatch.h"
#include "quib/keystate.h"

namespace {

// A connection of our own for asking the server which keys are down (the
// display's connection belongs to Allegro's thread). Opened on first use;
// null when there is no X server, and then nothing is read.
Display* key_query_connection() {
  static Display* connection = XOpenDisplay(nullptr);
  return connection;
}

// Keys whose state matters after a box: the modifiers the editor and the
// shell read, and Space (panning).
struct HeldKey {
  KeySym sym;
  int keycode;  // Allegro's
};
constexpr HeldKey kHeldKeys[] = {
    {XK_Shift_L, ALLEGRO_KEY_LSHIFT},   {XK_Shift_R, ALLEGRO_KEY_RSHIFT},
    {XK_Control_L, ALLEGRO_KEY_LCTRL},  {XK_Control_R, ALLEGRO_KEY_RCTRL},
    {XK_Alt_L, ALLEGRO_KEY_ALT},        {XK_Alt_R, ALLEGRO_KEY_ALTGR},
    {XK_ISO_Level3_Shift, ALLEGRO_KEY_ALTGR}, {XK_space, ALLEGRO_KEY_SPACE},
};

void take_held_keys_from_server() {
  Display* x = key_query_connection();
  if (!x) return;
  char keys[32];
  XQueryKeymap(x, keys);
  for (const HeldKey& k : kHeldKeys) {
    const KeyCode code = XKeysymToKeycode(x, k.sym);
    if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) quib::setKeyDown(k.keycode, true);
  }
}

}  // namespace

void before_modal_box() {
  quib::releaseMouseButtons();
  quib::clearKeyState();
}

void after_modal_box() {
  quib::releaseMouseButtons();
  quib::clearKeyState();
  take_held_keys_from_server();
}
