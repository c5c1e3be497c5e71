/*
 * Sends close requests as user events on one stored event source and reads them back from the
 * queue. Nothing is emitted until setEventSource is given a source.
 */
#include "quib/close_request.h"

#include <cstdint>

namespace quib {

static ALLEGRO_EVENT_SOURCE* eventSource = nullptr;  // setEventSource; read by pushEvent

void setEventSource(ALLEGRO_EVENT_SOURCE* source) { eventSource = source; }

void pushEvent(int, void* widget) {
  if (!eventSource) return;
  ALLEGRO_EVENT event = {};
  event.user.type = QUIB_EVENT_TYPE;
  event.user.data1 = 0;
  // The widget pointer travels as an integer in data2, and closeRequestWidget casts it back.
  event.user.data2 = (intptr_t)widget;
  al_emit_user_event(eventSource, &event, nullptr);
}

void* closeRequestWidget(const ALLEGRO_EVENT& event) {
  // QUIB events with a data1 other than 0 are not close requests.
  if (event.type != QUIB_EVENT_TYPE || event.user.data1 != 0) return nullptr;
  return (void*)event.user.data2;
}

}  // namespace quib
