/*
 * Runs the two modal input boxes as floating windows. Opening a box builds a splitter with a title
 * bar above the content inside a dummy window. The main loop routes each event to whichever box is
 * open, and a close request for its title bar or content tears the widgets down. Each box's state
 * is a file-level InputBox whose dummy pointer marks it open; open_box calls before_modal_box and
 * close_box calls after_modal_box, so the two pair up.
 */
#include "shell/input_dialogs.h"

#include <string>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/sheets/tilesheet_commands.h"
#include "quib/close_request.h"
#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/input_getter.h"
#include "quib/splitter.h"
#include "quib/titlebar.h"
#include "shell/app.h"
#include "shell/floating_window.h"
#include "shell/input_getters.h"
#include "shell/map_commands.h"
#include "shell/modal_input.h"

namespace {

// The four widgets of one open box; all null while it is closed.
struct InputBox {
  Iv_Splitter* splitter = nullptr;
  quib::InputGetter* content = nullptr;
  quib::InputGetterDummy* dummy = nullptr;
  Iv_Titlebar* titlebar = nullptr;
  bool open() const { return dummy != nullptr; }
};

InputBox tile_size_box;
InputBox level_size_box;

// Builds the box around `content` (already sized), centred, three quarters
// of the way down to the centre.
void open_box(InputBox& box, quib::InputGetter* content, const char* caption) {
  before_modal_box();
  box.content = content;
  box.dummy = new quib::InputGetterDummy();
  // The window is sized from the content, so its width and height must be set before open_box.
  place_floating_window(box.dummy, (int)content->width, (int)content->height);
  box.titlebar = new_window_titlebar(caption, box.dummy);  // dragging the bar moves the whole box
  box.splitter->addToFirstPane(box.titlebar);
  box.splitter->addToSecondPane(content);
  show_floating_window(box.dummy, box.splitter);
}

void close_box(InputBox& box) {
  if (!box.open()) return;
  box.dummy->remove();
  // The pane pointers are read while the splitter is still alive.
  quib::QUIBWidget* panes[] = {box.splitter->firstPane, box.splitter->secondPane};
  delete box.titlebar;
  delete box.content;
  // Children first, then the panes, the splitter and last the dummy window.
  for (quib::QUIBWidget* pane : panes) delete pane;
  delete box.splitter;
  delete box.dummy;
  // Null pointers mark the box closed, so a second close_box returns at once.
  box = InputBox();
  after_modal_box();
}

InputBox* open_box_now() {
  // The tile size box is checked first, so it takes the events if both are open.
  if (tile_size_box.open()) return &tile_size_box;
  if (level_size_box.open()) return &level_size_box;
  return nullptr;
}

}  // namespace

void open_tile_size_dialog() {
  if (tile_size_box.open()) return;
  tile_size_box.splitter = new Iv_Splitter(0);
  auto* content = new TileSizeGetter();
  content->width = 240;
  // Two rows of a line height plus 44: a line height of 20 gives 128 px.
  content->height = 2 * (al_get_font_line_height(font) + 44);
  content->text = std::to_string(General::tileSize);
  content->textFont = font;
  // Caret after the last digit.
  content->cursor = (int)content->text.size();
  content->apply = set_tile_size;
  open_box(tile_size_box, content, "Set Tile Size");
}

void open_level_size_dialog() {
  if (level_size_box.open()) return;
  level_size_box.splitter = new Iv_Splitter(0);
  auto* content = new LevelSizeGetter(font);
  content->apply = new_map_real;
  open_box(level_size_box, content, "New Map");
}

bool input_dialog_open() { return open_box_now() != nullptr; }

void raise_input_dialog() {
  if (InputBox* box = open_box_now()) box->dummy->raise();
}

void route_to_input_dialog(ALLEGRO_EVENT& event) {
  InputBox* box = open_box_now();
  if (!box) return;
  quib::InputGetter& content = *box->content;
  if (event.type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN) {
    // The toolkit sees presses on the box (its title bar's close box).
    if (quib::determineTopLevelOwner(event.mouse.x, event.mouse.y) == box->dummy) quib::handleEvent(event);
    // Every press reaches the content, which tests positions itself.
    content.handle_mouse_down(event.mouse.x, event.mouse.y);
    return;
  }
  if (event.type != ALLEGRO_EVENT_KEY_DOWN) return;
  switch (event.keyboard.keycode) {
    case ALLEGRO_KEY_ESCAPE:
      // The same close request as Cancel, without validation.
      quib::pushEvent(0, &content);
      break;
    case ALLEGRO_KEY_ENTER:
    case ALLEGRO_KEY_PAD_ENTER:
      submit_entry(content);
      break;
    case ALLEGRO_KEY_TAB:
      content.switch_fields();
      break;
    default:
      content.handle_event(&event);
      break;
  }
}

bool close_input_dialog_for(void* widget) {
  // Both boxes are checked, so a request for either one's widgets closes that box.
  for (InputBox* box : {&tile_size_box, &level_size_box}) {
    if (box->open() && (widget == box->titlebar || widget == box->content)) {
      close_box(*box);
      return true;
    }
  }
  return false;
}

void maybe_remove_input_getters() {
  close_box(tile_size_box);
  close_box(level_size_box);
}
