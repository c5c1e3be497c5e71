#include "editor/view/allegro_memory.h"

#include <allegro5/allegro.h>

#include <cstdlib>
#include <new>

namespace {

// Set when an allocation Allegro asked for was refused; read and cleared by
// create_checked_bitmap on the same thread.
thread_local bool allocation_refused = false;

void* watched_malloc(size_t n, int, const char*, const char*) {
  void* p = std::malloc(n);
  if (!p && n) allocation_refused = true;
  return p;
}
void watched_free(void* p, int, const char*, const char*) { std::free(p); }
void* watched_realloc(void* p, size_t n, int, const char*, const char*) {
  void* q = std::realloc(p, n);
  if (!q && n) allocation_refused = true;
  return q;
}
void* watched_calloc(size_t count, size_t n, int, const char*, const char*) {
  void* p = std::calloc(count, n);
  if (!p && count && n) allocation_refused = true;
  return p;
}

// Allegro's own functions are plain malloc and free too, so memory allocated
// before the watch was installed is freed correctly after.
void watch_allegro_allocations() {
  static ALLEGRO_MEMORY_INTERFACE watched = {watched_malloc, watched_free, watched_realloc,
                                             watched_calloc};
  static const bool installed = (al_set_memory_interface(&watched), true);
  (void)installed;
}

}  // namespace

ALLEGRO_BITMAP* create_checked_bitmap(int width, int height) {
  watch_allegro_allocations();
  allocation_refused = false;
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
  if (allocation_refused) {
    allocation_refused = false;
    al_destroy_bitmap(bitmap);
    throw std::bad_alloc();
  }
  return bitmap;
}

void ensure_memory_available(size_t bytes) {
  // Called through a volatile pointer: a compiler may otherwise drop an
  // allocation that is freed unused, and with it the check.
  void* (*volatile allocate)(size_t) = std::malloc;
  void* p = allocate(bytes);
  if (!p) throw std::bad_alloc();
  std::free(p);
}
