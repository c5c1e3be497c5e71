// The toolkit's entry point for input: the only place that unpacks
// ALLEGRO_EVENT. Widgets will see plain ints.
#pragma once

#include <allegro5/allegro.h>

namespace quib {

// Takes one event from the application's queue. Keeps the table of held keys
// (quib/keystate.h) from raw key-down and key-up events; routing to widgets
// joins here with the widget tree.
void handleEvent(const ALLEGRO_EVENT& event);

}  // namespace quib
