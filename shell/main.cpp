// Start-up: from an empty process to the first frame, then the main loop.
// The order matters (see the numbered steps): later steps use what earlier
// ones made, and the settings file is read before the command line so that
// the command line overrides it for this run only.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "quib/close_request.h"
#include "quib/draw.h"
#include "quib/widget.h"
#include "shell/app.h"
#include "shell/client_area.h"
#include "shell/command_line.h"
#include "shell/fonts.h"
#include "shell/gtk_window.h"
#include "shell/images.h"
#include "shell/main_loop.h"
#include "shell/map_commands.h"
#include "shell/menu.h"
#include "shell/recovery.h"
#include "shell/sheet_watch.h"
#include "shell/settings.h"
#include "shell/user_resource.h"
#include "shell/view_widgets.h"
#include "editor/view/scrollpane.h"
#include "editor/view/toolbar.h"
#include "quib/label.h"
#include "shell/layout.h"

static constexpr int MIN_WINDOW_W = 960, MIN_WINDOW_H = 540;
// Longest wait for the menu bar to settle before the first frame is drawn anyway.
static constexpr double SETTLED_AREA_LIMIT_SECONDS = 2.0;

// A remembered position is used unless both coordinates are negative or it
// would put the window's centre beyond the first monitor's right or bottom
// edge (a window last seen on a second monitor is placed by the window manager).
static bool remembered_position_usable(const ALLEGRO_MONITOR_INFO& monitor) {
  if (window_x < 0 && window_y < 0) return false;
  return window_x < monitor.x2 - window_w / 2 && window_y < monitor.y2 - window_h / 2;
}

static bool install_allegro() {
  al_set_org_name("Brackwyn");
  al_set_app_name("Ivrel");
  if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) return false;
  al_install_mouse();
  al_install_keyboard();
  al_init_image_addon();
  al_init_font_addon();
  al_init_ttf_addon();
  al_init_primitives_addon();
  al_init_native_dialog_addon();
  al_init_user_event_source(&evtsrc);
  return true;
}

// The first frame is the finished window: laid out for the drawing area's
// final size (after the menu bar took its height, see client_area.h), with
// the status line rather than a placeholder, cleared to white like every
// later frame.
static void draw_first_frame() {
  // The window is drawn once into the back buffer, never shown, while GTK
  // places the menu bar on its own thread: the first drawing is the slow one
  // (the software renderer compiles its shaders, textures and glyph caches
  // are made), and it then overlaps the wait instead of following it.
  update_status_text();
  al_clear_to_color(al_map_rgb(255, 255, 255));
  quib::draw();
  wait_for_settled_client_area(display, SETTLED_AREA_LIMIT_SECONDS);
  // The software OpenGL renderer (Mesa's) takes a window's new size only at a
  // buffer swap: one black frame, which the still unpainted area already
  // shows, makes the next frame the right size.
  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_flip_display();
  al_acknowledge_resize(display);
  quib::resize(nullptr);
  update_status_text();
  draw();
}

// Everything from decoding the embedded images to the end of the main loop.
// Returns main's exit status.
static int run(int argc, char** argv, const ALLEGRO_MONITOR_INFO& monitor) {
  if (!load_tool_icons()) return 1;  // 8

  menu = al_build_menu(main_menu_info);  // 9
  build_recent();
  al_set_display_menu(display, menu);
  hold_recent_menu(true);

  al_set_window_constraints(display, MIN_WINDOW_W, MIN_WINDOW_H, 0, 0);  // 10
  al_apply_window_constraints(display, true);

  if (!load_fonts()) return 1;  // 11

  queue = al_create_event_queue();  // 12
  al_register_event_source(queue, &evtsrc);

  load_window_icon();  // 13
  load_mouse_cursor();  // 14
  load_markers();  // 15

  timer = al_create_timer(0.1);  // 16
  menu_item_timer = al_create_timer(0.1);
  al_register_event_source(queue, al_get_timer_event_source(timer));
  al_register_event_source(queue, al_get_timer_event_source(menu_item_timer));
  al_register_event_source(queue, al_get_mouse_event_source());
  al_register_event_source(queue, al_get_keyboard_event_source());
  al_register_event_source(queue, al_get_display_event_source(display));
  al_register_event_source(queue, al_get_default_menu_event_source());

  quib::init(display);  // 17
  quib::setFont(font);
  quib::setEventSource(&evtsrc);
  quib::setMouseCursor(mouse_cursor);

  if (remembered_position_usable(monitor)) al_set_window_position(display, window_x, window_y);  // 18

  create_layout_widgets(window_maximized);  // 19: splitters, combo boxes, layer items

  CommandLine command_line = parse_command_line(argc, argv);  // 20
  if (command_line.tiles_given) {
    tile_load_path = command_line.tiles;
    command_line_tiles = command_line.tiles;
  }
  loadTileSheets(tile_load_path.c_str());

  create_view_widgets();  // 21
  setTitle();
  draw_solids.assign(levelEditor->layers, true);

  // 22. The layout is made again for the drawing area's final size just
  // before the first frame, so the size is not taken here.
  request_minimum_size(display, MIN_WINDOW_W, MIN_WINDOW_H);
  assemble_layout(toolbar, levelScrollpane, tileScrollpane, statusLabel);
  quib::resize(nullptr);

  if (command_line.load_given) open_command_line_map(command_line.load);  // 23

  draw_first_frame();  // 24
  if (std::getenv("IVREL_STARTUP_PROBE")) std::fprintf(stderr, "ivrel: first frame\n");
  hold_recent_menu(false);

  if (window_maximized) request_maximize(display);  // 25
  toggleCheckboxes(last_scale);  // 26

  // After the first frame: may ask about copies of unsaved work left by an
  // editor that did not close normally, which can replace the level.
  start_recovery();
  start_sheet_watch();

  run_main_loop();  // 27
  end_recovery();  // a normal exit leaves no recovery copy
  return 0;
}

int main(int argc, char** argv) {
  if (!install_allegro()) {  // 1, 2
    std::fprintf(stderr, "Ivrel: cannot initialise Allegro.\n");
    return 1;
  }
  settings_path = getUserResource("config.txt");  // 3
  last_scale = General::scale;
  read_settings_file(settings_path);  // 4
  sanitize_remembered_settings();

  ALLEGRO_MONITOR_INFO monitor = {0, 0, 0, 0};  // 5
  al_get_monitor_info(0, &monitor);
  al_set_new_display_flags(ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS | ALLEGRO_GTK_TOPLEVEL);

  if (window_maximized) {  // 6
    window_w = 1280;
    window_h = 800;
  } else if (remembered_position_usable(monitor)) {
    al_set_new_window_position(window_x, window_y);
  }
  display = al_create_display(window_w, window_h);  // 7
  if (!display) {
    std::fprintf(stderr, "Ivrel: cannot open a window (is DISPLAY set?).\n");
    return 1;
  }

  int status = 0;
  try {
    status = run(argc, argv, monitor);
  } catch (const std::bad_alloc&) {
    // The settings file is left as it was: nothing about this run is trusted.
    al_show_native_message_box(display, "Out of Memory", "Memory has been exhausted.", "Aborting...",
                               nullptr, 0);
    status = 0;
  }
  // Leave without running library destructors: the native dialog add-on's
  // GTK thread may still be flushing to the X server, and tearing Xlib down
  // under it crashes now and then. Everything we write is closed by now.
  std::fflush(nullptr);
  _exit(status);
}
