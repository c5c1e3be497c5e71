/*
 * Draws a row of buttons and turns presses on them into editor actions; a button's index, x /
 * BUTTON_PITCH, picks its BUTTON_TABLE entry and, for tools, matches button_of_tool. draw lays the
 * highlights for the current tool, recording, the solids toggle and the current layer's visibility
 * under the icons; postDraw adds a caption once the pointer has rested on a button. Tool, Record
 * and Toggle Layer presses go to the level editor as their keys, so its key handling decides what
 * they do.
 */
#include "editor/view/toolbar.h"

#include <allegro5/allegro_primitives.h>

#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/view/view_state.h"

namespace {

// Indices of buttons handled apart from the tools; they must match BUTTON_TABLE's order.
constexpr int SOLIDS_TOGGLE = 11, SCREENSHOT = 12, RECORD = 9, LAYER_TOGGLE = 10;
constexpr double CAPTION_DELAY = 1.0;  // seconds of rest before a caption shows

// Entries run left to right; the two with key 0 act directly in mouseDown.
const ToolbarButton BUTTON_TABLE[Iv_Toolbar::BUTTONS] = {
    {"Pencil (P)", ALLEGRO_KEY_P},
    {"Fill (F)", ALLEGRO_KEY_F},
    {"Clone (K)", ALLEGRO_KEY_K},
    {"Clear (C)", ALLEGRO_KEY_C},
    {"Solids (S)", ALLEGRO_KEY_S},
    {"Marquee (Q)", ALLEGRO_KEY_Q},
    {"Magic Wand (W)", ALLEGRO_KEY_W},
    {"Layer Mover (V)", ALLEGRO_KEY_V},
    {"Macro (M)", ALLEGRO_KEY_M},
    {"Record (R)", ALLEGRO_KEY_R},
    {"Toggle Layer (T)", ALLEGRO_KEY_T},
    {"Toggle Solids (Ctrl+T)", 0},
    {"Screenshot (Enter)", 0},
};

// The button of a tool id; -1 for an id without one.
int button_of_tool(int tool) {
  switch (tool) {
    case TOOL_PENCIL: return 0;
    case TOOL_FILL: return 1;
    case TOOL_CLONE: return 2;
    case TOOL_CLEAR: return 3;
    case TOOL_SOLIDS: return 4;
    case TOOL_MARQUEE: return 5;
    case TOOL_MAGIC_WAND: return 6;
    case TOOL_LAYER_MOVER: return 7;
    case TOOL_MACRO: return 8;
    default: return -1;
  }
}

// The draw_solids entry the toggle acts on: the current layer's for a level
// with solidity per layer, else layer 0's. -1 when there is no such entry.
int solids_entry() {
  if (!levelEditor) return -1;
  const int entry = levelEditor->level_type == LEVEL_TYPE_NAMED_AREA ? levelEditor->current_layer : 0;
  return entry >= 0 && entry < (int)draw_solids.size() ? entry : -1;
}

void light(int x, int y, int b, ALLEGRO_COLOR colour) {
  const float left = (float)(x + Iv_Toolbar::BUTTON_PITCH * b);
  // The highlight fills the 48x48 square inside a one-pixel margin, where draw also puts the icon.
  al_draw_filled_rectangle(left + 1, (float)(y + 1), left + 49, (float)(y + 49), colour);
}

bool on_buttons(int x, int y) {
  // Negative coordinates, the mark of an event elsewhere, fall off the buttons.
  return x >= 0 && x < Iv_Toolbar::BUTTONS * Iv_Toolbar::BUTTON_PITCH && y >= 0;
}

}  // namespace

const ToolbarButton* toolbar_buttons() { return BUTTON_TABLE; }

Iv_Toolbar::Iv_Toolbar(ALLEGRO_BITMAP* const icons[BUTTONS], ALLEGRO_FONT* (*captionFont)())
    : captionFont_(captionFont) {
  // A null table leaves every icon null, so draw shows highlights only.
  for (int i = 0; i < BUTTONS; i++) icons_[i] = icons ? icons[i] : nullptr;
}

void Iv_Toolbar::draw(int x, int y) {
  al_draw_line((float)x, (float)(y + ROW_HEIGHT), (float)(x + width), (float)(y + ROW_HEIGHT),
               al_map_rgb(0, 0, 0), 1);
  const ALLEGRO_COLOR blue = al_map_rgb_f(0.5f, 0.5f, 1.0f);
  const ALLEGRO_COLOR red = al_map_rgb_f(1.0f, 0.5f, 0.5f);
  const ALLEGRO_COLOR green = al_map_rgb_f(0.5f, 1.0f, 0.5f);
  if (levelEditor) {
    const Iv_Leveleditor& e = *levelEditor;
    if (int b = button_of_tool(e.tool); b >= 0) light(x, y, b, blue);
    if (e.recording) light(x, y, RECORD, red);
    // Lit when the entry it would flip is on.
    if (int entry = solids_entry(); entry >= 0 && draw_solids[entry]) light(x, y, SOLIDS_TOGGLE, green);
    const int cur = e.current_layer;
    if (cur >= 0 && cur < (int)e.layer_visible.size() && e.layer_visible[cur])
      light(x, y, LAYER_TOGGLE, green);
  }
  for (int b = 0; b < BUTTONS; b++) {
    if (!icons_[b]) continue;
    al_draw_scaled_bitmap(icons_[b], 0, 0, (float)al_get_bitmap_width(icons_[b]),
                          (float)al_get_bitmap_height(icons_[b]), (float)(x + BUTTON_PITCH * b + 1),
                          (float)(y + 1), 48, 48, 0);
  }
}

void Iv_Toolbar::postDraw(int x, int) {
  // mouseMove resets hoverTime on every move over the buttons, so the caption waits until the
  // pointer has been still for CAPTION_DELAY.
  if (hoverButton < 0 || hoverButton >= BUTTONS || view_clock() - hoverTime < CAPTION_DELAY) return;
  ALLEGRO_FONT* font = captionFont_ ? captionFont_() : nullptr;
  if (!font) return;
  const char* text = BUTTON_TABLE[hoverButton].caption;
  const int tw = al_get_text_width(font, text), lh = al_get_font_line_height(font);
  // The caption box hangs 24 pixels below the pointer's last display y, from the hovered button's
  // left edge.
  const float bx = (float)(x + BUTTON_PITCH * hoverButton), ty = (float)(hoverY + 24);
  al_draw_filled_rectangle(bx + 5, ty, bx + tw + 15, ty + lh + 10, al_map_rgb(255, 255, 255));
  al_draw_rectangle(bx + 5.5f, ty + 0.5f, bx + tw + 15, ty + lh + 10, al_map_rgb(0, 0, 0), 1);
  al_draw_text(font, al_map_rgb(0, 0, 0), bx + 10, ty + 5, 0, text);
}

void Iv_Toolbar::mouseMove(int x, int y, int, int ay) {
  if (on_buttons(x, y)) {
    hoverButton = x / BUTTON_PITCH;
    hoverTime = view_clock();
    hoverY = ay;
  } else {
    // Leaving the buttons hides the caption at once.
    hoverButton = -1;
  }
}

void Iv_Toolbar::mouseDown(int x, int y, int, int, int) {
  if (!on_buttons(x, y)) return;
  const int b = x / BUTTON_PITCH;
  if (b == SOLIDS_TOGGLE) {
    if (int entry = solids_entry(); entry >= 0) draw_solids[entry] = !draw_solids[entry];
  } else if (b == SCREENSHOT) {
    if (onScreenshot) onScreenshot();
  } else if (levelEditor) {
    static_cast<quib::QUIBWidget*>(levelEditor)->keyDown(BUTTON_TABLE[b].key);
  }
}

// Each button acts on the press, so releases need no handling.
void Iv_Toolbar::mouseUp(int, int, int, int, int) {}
