// Close requests: a widget asks the application to close the window it
// belongs to by emitting a "QUIB" user event (data1 = 0, data2 = the widget)
// on the application's own event source. The application acts on it from its
// queue; nothing is closed inside the toolkit.
#pragma once

#include <allegro5/allegro.h>

namespace quib {

constexpr ALLEGRO_EVENT_TYPE QUIB_EVENT_TYPE = ALLEGRO_GET_EVENT_TYPE('Q', 'U', 'I', 'B');

// The user event source close requests go out on (initialised by the
// application with al_init_user_event_source); null = requests are dropped.
void setEventSource(ALLEGRO_EVENT_SOURCE* source);
// Emits a close request for `widget`. The int is not stored (callers pass 0).
void pushEvent(int, void* widget);
// The widget a close request names, or null when `event` is none.
void* closeRequestWidget(const ALLEGRO_EVENT& event);

}  // namespace quib
