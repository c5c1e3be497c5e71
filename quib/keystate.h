// The toolkit's table of held keys, indexed by Allegro keycode.
//
// Written by quib::handleEvent from raw key-down / key-up events (auto-repeat
// characters do not touch it); read by the editor and the shell for modifiers.
#pragma once

namespace quib {

constexpr int KEY_COUNT = 227;  // ALLEGRO_KEY_MAX of Allegro 5.2

// True while `keycode` is held; false for keycodes outside 0..KEY_COUNT-1.
bool isKeyDown(int keycode);
// Records a key going down (true) or up (false); out-of-range keycodes are ignored.
void setKeyDown(int keycode, bool down);
// Forgets every held key without telling any widget. Called wherever key-up
// events may have been missed: after native dialogs, when the window regains focus.
void clearKeyState();

}  // namespace quib
