// The yardstick for start-up time: the least an Allegro program needs to show
// the same kind of window as the editor (GTK top level, resizable, native menu
// bar) and one cleared frame. bench/startup/run times this against ivrel.
//
// Contract with the runner: after the first flip the line "ivrel: first frame"
// goes to stderr (the same line ivrel prints under IVREL_STARTUP_PROBE=1); the
// program then waits for the window to be closed and exits 0.
#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

#include <cstdint>
#include <cstdio>

namespace {

// (uint16_t)-1 is the separator id; the macro for it narrows in C++17.
constexpr uint16_t kSeparator = (uint16_t)-1;

// A menu bar of about the editor's shape: a few top-level menus, a submenu and
// separators, so GTK builds comparable widgets.
ALLEGRO_MENU_INFO menu_info[] = {
    ALLEGRO_START_OF_MENU("&File", 1),
    {"&New", 2, 0, nullptr},
    {"&Open...", 3, 0, nullptr},
    ALLEGRO_START_OF_MENU("Open &Recent", 4),
    {"(none)", 5, ALLEGRO_MENU_ITEM_DISABLED, nullptr},
    ALLEGRO_END_OF_MENU,
    {"&Save", 6, 0, nullptr},
    {"Save &As...", 7, 0, nullptr},
    {nullptr, kSeparator, 0, nullptr},
    {"E&xit", 8, 0, nullptr},
    ALLEGRO_END_OF_MENU,
    ALLEGRO_START_OF_MENU("&Edit", 10),
    {"&Undo", 11, ALLEGRO_MENU_ITEM_DISABLED, nullptr},
    {"&Redo", 12, ALLEGRO_MENU_ITEM_DISABLED, nullptr},
    {nullptr, kSeparator, 0, nullptr},
    {"Cu&t", 13, 0, nullptr},
    {"&Copy", 14, 0, nullptr},
    {"&Paste", 15, 0, nullptr},
    ALLEGRO_END_OF_MENU,
    ALLEGRO_START_OF_MENU("&View", 20),
    {"1x", 21, ALLEGRO_MENU_ITEM_CHECKBOX, nullptr},
    {"2x", 22, ALLEGRO_MENU_ITEM_CHECKBOX, nullptr},
    {"3x", 23, ALLEGRO_MENU_ITEM_CHECKBOX | ALLEGRO_MENU_ITEM_CHECKED, nullptr},
    {"4x", 24, ALLEGRO_MENU_ITEM_CHECKBOX, nullptr},
    ALLEGRO_END_OF_MENU,
    ALLEGRO_START_OF_MENU("&Help", 30),
    {"&Quick Reference", 31, 0, nullptr},
    ALLEGRO_END_OF_MENU,
    ALLEGRO_END_OF_MENU,
};

}  // namespace

int main() {
  if (!al_init() || !al_init_native_dialog_addon()) {
    std::fprintf(stderr, "bare_window: Allegro could not be initialised\n");
    return 2;
  }
  al_set_new_display_flags(ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS |
                           ALLEGRO_GTK_TOPLEVEL);
  ALLEGRO_DISPLAY *display = al_create_display(1280, 800);
  if (!display) {
    std::fprintf(stderr, "bare_window: no display\n");
    return 2;
  }
  ALLEGRO_MENU *menu = al_build_menu(menu_info);
  al_set_display_menu(display, menu);

  ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
  al_register_event_source(queue, al_get_display_event_source(display));
  al_register_event_source(queue, al_get_default_menu_event_source());

  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_flip_display();
  std::fprintf(stderr, "ivrel: first frame\n");
  std::fflush(stderr);

  for (;;) {
    ALLEGRO_EVENT event;
    al_wait_for_event(queue, &event);
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) break;
    if (event.type == ALLEGRO_EVENT_MENU_CLICK && event.user.data1 == 8) break;
    if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE) al_acknowledge_resize(display);
  }
  return 0;
}
