// Index:
//   redraw timer      - frames while a selection outline shows or the pointer moved
//   shell keys        - Enter, Ctrl+H, Ctrl+T, digits, F1..F12
//   after-event steps - editor state derived from the widgets
//   the loop          - wait, dispatch, draw when the queue is empty
#include "shell/main_loop.h"

#include <allegro5/allegro_native_dialog.h>
#include <unistd.h>

#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "editor/menu_ids.h"
#include "editor/sheets/tilesheets.h"
#include "quib/close_request.h"
#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/keystate.h"
#include "shell/app.h"
#include "shell/commands.h"
#include "shell/map_commands.h"
#include "shell/quick_reference.h"
#include "shell/recovery.h"
#include "shell/sheet_watch.h"
#include "shell/screenshot.h"
#include "shell/exit.h"
#include "shell/fonts.h"
#include "shell/input_dialogs.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "shell/layout.h"
#include "editor/view/tileselector.h"
#include "shell/view_widgets.h"
#include "editor/view/toolbar.h"

bool marquee_marked = false;   // a selection outline was on screen at the last loop head
bool timer_ticking = false;    // `timer` is running
double timer_end_time = 0;     // al_get_time() until which pointer motion keeps frames coming

static constexpr double POINTER_FRAMES_SECONDS = 5.0;

// ---- Redraw timer -------------------------------------------------------------

static void run_timer() {
  if (!timer_ticking) al_start_timer(timer);  // resumes when it was stopped before
  timer_ticking = true;
}

static void stop_timer() {
  al_stop_timer(timer);
  timer_ticking = false;
}

// Loop head: the timer runs for as long as a selection outline is shown.
static void reconcile_timer_with_outline() {
  if (levelEditor->marquee_active) {
    if (!marquee_marked) {
      marquee_marked = true;
      run_timer();
    }
  } else if (levelEditor->floating != marquee_marked) {
    marquee_marked = levelEditor->floating;
    if (marquee_marked)
      run_timer();
    else
      stop_timer();
  }
}

// Per event: pointer motion keeps frames coming for five more seconds.
static void timer_bookkeeping(const ALLEGRO_EVENT& event, bool marked) {
  if (event.type == ALLEGRO_EVENT_MOUSE_AXES) {
    timer_end_time = al_get_time() + POINTER_FRAMES_SECONDS;
    if (!timer_ticking) run_timer();
  }
  if (!marked && timer_ticking && timer_end_time < al_get_time()) stop_timer();
}

// ---- Shell keys ---------------------------------------------------------------------

static bool ctrl_held() {
  return quib::isKeyDown(ALLEGRO_KEY_LCTRL) || quib::isKeyDown(ALLEGRO_KEY_RCTRL);
}

// Digits on the main keyboard and the keypad select scale 1..9, 0 selects 10.
static int scale_for_key(int keycode) {
  if (keycode >= ALLEGRO_KEY_1 && keycode <= ALLEGRO_KEY_9) return keycode - ALLEGRO_KEY_1 + 1;
  if (keycode >= ALLEGRO_KEY_PAD_1 && keycode <= ALLEGRO_KEY_PAD_9) return keycode - ALLEGRO_KEY_PAD_1 + 1;
  if (keycode == ALLEGRO_KEY_0 || keycode == ALLEGRO_KEY_PAD_0) return 10;
  return 0;
}

static void shell_key_down(int keycode) {
  if (keycode == ALLEGRO_KEY_ENTER || keycode == ALLEGRO_KEY_PAD_ENTER) {
    screenshot();
  } else if (keycode == ALLEGRO_KEY_H && ctrl_held()) {
    add_help();
  } else if (keycode == ALLEGRO_KEY_T && ctrl_held()) {
    size_t entry = levelEditor->level_type == LEVEL_TYPE_NAMED_AREA ? levelEditor->current_layer : 0;
    if (entry < draw_solids.size()) draw_solids[entry] = !draw_solids[entry];
  } else if (int n = scale_for_key(keycode)) {
    set_scale(n);
  }
}

// Key characters with the Ctrl flag of the event itself.
static void shell_key_char(const ALLEGRO_KEYBOARD_EVENT& key) {
  if (!(key.modifiers & ALLEGRO_KEYMOD_CTRL)) return;
  if (key.keycode == ALLEGRO_KEY_O) do_open();
  if (key.keycode == ALLEGRO_KEY_N) new_map();
}

// F1..F12: the layer key k selects layer k, or hides/shows it when it is the
// current one. Returns false when the event is to be dropped (no such layer).
static bool shell_key_up(int keycode) {
  if (keycode < ALLEGRO_KEY_F1 || keycode > ALLEGRO_KEY_F12) return true;
  Iv_Leveleditor& editor = *levelEditor;
  const int k = keycode - ALLEGRO_KEY_F1;
  if (k >= editor.layers) return false;
  if (k == editor.current_layer) {
    editor.layer_visible[k] = !editor.layer_visible[k];
  } else {
    editor.choose_layer(k);
    editor.update_layer_combo();
  }
  return true;
}

static bool pointer_inside_display(int x, int y) {
  return x >= 0 && y >= 0 && x < al_get_display_width(display) && y < al_get_display_height(display);
}

// ---- After-event steps -----------------------------------------------------------------

static constexpr int LAYER_MOVER_TOOL = 5;

// `consumed`: the event went to an open input box and not to the toolkit.
static bool reopen_help = false;  // a resize closed the quick reference: open it again

// A click outside the quick reference closes it and does nothing else, also
// while an input box is open. True when `event` was such a click.
static bool closes_quick_reference(const ALLEGRO_EVENT& event) {
  if (event.type != ALLEGRO_EVENT_MOUSE_BUTTON_DOWN || !help_open() ||
      quib::determineTopLevelOwner(event.mouse.x, event.mouse.y) == quick_reference_frame())
    return false;
  quib::pushEvent(0, quick_reference_titlebar());
  return true;
}

static void after_event(const ALLEGRO_EVENT& event, bool consumed) {
  sheet_watch_after_event(event);
  // The quick reference floats above the window; an open input box floats
  // above it, since that is where the keys go.
  if (help_open()) quick_reference_frame()->raise();
  raise_input_dialog();
  if (!consumed && closes_quick_reference(event)) consumed = true;
  if (!consumed) quib::handleEvent(event);
  if (reopen_help) add_help();  // nothing while it is still open
  Iv_Leveleditor& editor = *levelEditor;
  if (editor.tool == LAYER_MOVER_TOOL) editor.mover_to_layer = layer_combo_selected();
  if (tile_sheets_loaded() && tileSelector) {
    const TileBlock block = tileSelector->selected_block();
    editor.current_tile = block.x + tiles_per_row() * block.y;
    editor.current_sheet = sheet_combo_selected();
  }
  recovery_after_event(event);  // sees the level as the event left it
  update_status_text();
}

// Events the shell takes itself even while an input box is open (a menu
// click, a resize or the close button closes the box first).
static bool handled_beside_input_boxes(unsigned type) {
  switch (type) {
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
    case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
    case ALLEGRO_EVENT_MENU_CLICK:
    case quib::QUIB_EVENT_TYPE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
      return true;
    default:
      return false;
  }
}

// ---- The loop -------------------------------------------------------------------------

void run_main_loop() {
  for (;;) {
    // Loop head, reached only after a redraw.
    reconcile_timer_with_outline();
    reopen_help = false;  // the close request a resize posted has been handled by now
    const bool marked = marquee_marked;
    if (menu_item_timer_ticking) apply_pending_menu_changes();

    bool redraw_due = false;
    while (!redraw_due) {
      ALLEGRO_EVENT event;
      al_wait_for_event(queue, &event);
      timer_bookkeeping(event, marked);

      // Window, menu and close-request events are the shell's even while an
      // input box is open; everything else then goes to the box alone.
      if (input_dialog_open() && !handled_beside_input_boxes(event.type)) {
        if (!closes_quick_reference(event)) route_to_input_dialog(event);
        after_event(event, true);
        redraw_due = al_is_event_queue_empty(queue);
        continue;
      }
      switch (event.type) {
        case ALLEGRO_EVENT_DISPLAY_RESIZE:
          maybe_remove_input_getters();
          al_acknowledge_resize(event.display.source);
          quib::resize(nullptr);
          draw();
          choose_help_font();
          if (help_open()) {  // rebuilt for the new size and font, centred again
            quib::pushEvent(0, quick_reference_titlebar());
            reopen_help = true;
          }
          break;
        case ALLEGRO_EVENT_DISPLAY_CLOSE:
          maybe_remove_input_getters();
          if (confirm_exit_and_save_settings()) return;
          break;
        case ALLEGRO_EVENT_MENU_CLICK:
          maybe_remove_input_getters();
          if (run_menu_command((int)event.user.data1)) return;
          break;
        case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
          quib::clearKeyState();
          break;
        case ALLEGRO_EVENT_KEY_DOWN:
          shell_key_down(event.keyboard.keycode);
          break;
        case ALLEGRO_EVENT_KEY_CHAR:
          shell_key_char(event.keyboard);
          break;
        case ALLEGRO_EVENT_KEY_UP:
          if (!shell_key_up(event.keyboard.keycode)) continue;  // dropped entirely
          break;
        case ALLEGRO_EVENT_MOUSE_AXES:
        case ALLEGRO_EVENT_MOUSE_WARPED:
          track_pointer_over_level(event.mouse.x, event.mouse.y);
          break;
        case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
          if (toolbar) toolbar->mouseMove(-1, -1, -1, -1);  // no caption once the pointer is gone
          // Nor a cell under it, so that the row and column keys do not act on
          // the last one. A leave reported inside the window is GTK taking the
          // pointer for a moment (Alt lights the menu bar): the pointer is
          // still where it was.
          if (!pointer_inside_display(event.mouse.x, event.mouse.y))
            levelEditor->mouseMove(-1, -1, -1, -1);
          break;
        case quib::QUIB_EVENT_TYPE: {
          // A close request names one of the program's own windows; unknown
          // widgets are ignored.
          void* widget = quib::closeRequestWidget(event);
          if (widget && widget == quick_reference_titlebar())
            close_help();
          else
            close_input_dialog_for(widget);
          break;
        }
        default:
          break;
      }
      after_event(event, false);
      redraw_due = al_is_event_queue_empty(queue);
    }
    draw();
  }
}
