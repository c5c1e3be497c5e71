/*
 * Builds the level view's widgets once at start-up and keeps the pointer position and status line
 * in step with them. Until create_view_widgets has run, track_pointer_over_level returns early and
 * update_status_text only stores its text.
 */
#include "shell/view_widgets.h"

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/level_draw.h"
#include "editor/view/palette_hint.h"
#include "editor/view/scrollpane.h"
#include "editor/view/status_line.h"
#include "editor/view/tileselector.h"
#include "editor/view/toolbar.h"
#include "editor/view/view_state.h"
#include "quib/label.h"
#include "quib/widget.h"
#include "shell/app.h"
#include "shell/install_paths.h"
#include "shell/recovery.h"
#include "shell/screenshot.h"

Iv_Scrollpane* levelScrollpane = nullptr;
Iv_Scrollpane* tileScrollpane = nullptr;
Iv_Toolbar* toolbar = nullptr;
Iv_Label* statusLabel = nullptr;
std::string status_text = "Status";

// Tool bar captions share the help font; the tool bar is handed this function rather than the
// font.
static ALLEGRO_FONT* caption_font() { return help_font; }

void create_view_widgets() {
  levelScrollpane = new Iv_Scrollpane();
  tileScrollpane = new Iv_Scrollpane();
  tileSelector = new Iv_Tileselector();
  palette_samples_folder = installed_samples_folder();  // named by the empty palette
  tileScrollpane->addScrollable(tileSelector);
  // The palette's content size comes from the loaded sheets; with none loaded it is left as it
  // was.
  if (tile_sheets_loaded()) get_ss(&tileScrollpane->contentWidth, &tileScrollpane->contentHeight);
  // The level editor is given the tile selector, so the selector has to be created first.
  levelEditor = new Iv_Leveleditor(levelDrawCallback, General::startLayers, tileSelector);
  levelScrollpane->addScrollable(levelEditor);
  levelEditor->resizeScrollpane();

  // Icons in button order (the shell decodes them in its own order).
  ALLEGRO_BITMAP* const icons[Iv_Toolbar::BUTTONS] = {
      tool_icons[PENCIL_ICON],       tool_icons[FILL_ICON],          tool_icons[CLONE_ICON],
      tool_icons[CLEAR_ICON],        tool_icons[SOLIDS_ICON],        tool_icons[MARQUEE_ICON],
      tool_icons[MAGIC_WAND_ICON],   tool_icons[MOVER_ICON],         tool_icons[MACRO_ICON],
      tool_icons[RECORD_ICON],       tool_icons[TOGGLE_LAYER_ICON],  tool_icons[TOGGLE_SOLIDS_ICON],
      tool_icons[SCREENSHOT_ICON],
  };
  toolbar = new Iv_Toolbar(icons, caption_font);
  // The tool bar's screenshot button runs screenshot() directly.
  toolbar->onScreenshot = screenshot;
  quib::addPostDrawWidget(toolbar);
  statusLabel = new Iv_Label("Status", al_map_rgb(0, 0, 0));
  statusLabel->topRule = true;
}

void track_pointer_over_level(int x, int y) {
  if (!levelScrollpane) return;
  int px = 0, py = 0;
  // The pane's absolute position, size and scroll offsets are passed along so that display
  // coordinates can become level pixels.
  quib::determineAbsolutePosition(levelScrollpane, &px, &py);
  track_level_pointer(x, y, px, py, (int)levelScrollpane->width, (int)levelScrollpane->height,
                      levelScrollpane->offsetX(), levelScrollpane->offsetY());
}

void update_status_text() {
  // The recovery prefix comes before the line built from the current state.
  status_text = recovery_status_prefix() + status_line_text(current_status_state());
  if (statusLabel) statusLabel->setLines(status_text);
}
