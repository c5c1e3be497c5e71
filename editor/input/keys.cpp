// The editor's key bindings: one table, checked row by row in its order; the
// first row whose key and condition hold acts, and no other. Rows that name a
// tool select it whatever modifiers are held (unless an earlier row took the
// key). The shell handles a few keys itself before the editor sees them
// (Enter, Ctrl+T, Ctrl+H, the digits, Ctrl+N, Ctrl+O, F1..F12).
#include <allegro5/keycodes.h>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/input/modifiers.h"
#include "editor/leveleditor.h"

namespace {

// Modifier and cursor state read once per key press in keyDown, so every row's condition and
// action see the same state even if an action shows a dialog.
struct KeyContext {
  bool shift, ctrl, alt;
  bool cell;  // (cursor_x, cursor_y) is a cell of the level
};

// One binding: the key code, a condition on the editor and modifiers, and the action run when this
// is the first row whose key and condition both hold.
struct KeyRow {
  int key;
  bool (*when)(const Iv_Leveleditor&, const KeyContext&);
  void (*act)(Iv_Leveleditor&, const KeyContext&);
};

using E = Iv_Leveleditor;
using K = KeyContext;

bool always(const E&, const K&) { return true; }
bool ctrl(const E&, const K& k) { return k.ctrl; }
bool no_ctrl(const E&, const K& k) { return !k.ctrl; }
bool ctrl_on_cell(const E&, const K& k) { return k.ctrl && k.cell; }
bool alt_on_cell(const E&, const K& k) { return k.alt && k.cell; }
bool alt_no_ctrl_on_cell(const E&, const K& k) { return k.alt && !k.ctrl && k.cell; }
// Layer keys also need the level type to allow layer edits; when it does not, no later Up or Down
// row with Alt matches, so the key does nothing.
bool alt_no_ctrl_layers(const E&, const K& k) {
  return k.alt && !k.ctrl && General::can_add_and_delete_layers;
}
bool alt_layers(const E&, const K& k) { return k.alt && General::can_add_and_delete_layers; }

// The index after the last one is asked for as -1 (append).
int after(int index, int count) { return index == count - 1 ? -1 : index + 1; }

// Order decides conflicts: Ctrl+S saves before plain S picks Solids, Ctrl+C copies before any
// other C picks Clear, and Ctrl+X copies or cuts, so Alt+X deletes a column only without Ctrl.
const KeyRow kKeyTable[] = {
    {ALLEGRO_KEY_I, [](const E&, const K& k) { return k.ctrl && k.shift; },
     [](E& e, const K&) { e.invertSelection(); }},
    {ALLEGRO_KEY_A, ctrl, [](E& e, const K&) { e.selectAll(); }},
    {ALLEGRO_KEY_D, ctrl, [](E& e, const K&) { e.anchor_marquee(false); }},
    {ALLEGRO_KEY_S, ctrl,
     [](E& e, const K& k) {
       e.save(k.shift);  // a failure shows "Save Error" itself
       // Save As can change the file name, so the title is refreshed after every save attempt.
       setTitle();
       flush_events();
     }},
    {ALLEGRO_KEY_S, no_ctrl, [](E& e, const K&) { e.set_tool(TOOL_SOLIDS); }},
    {ALLEGRO_KEY_Z, ctrl,
     [](E& e, const K&) {
       e.doUndo();
       layer_combo_close();
     }},
    {ALLEGRO_KEY_Y, ctrl,
     [](E& e, const K&) {
       e.doRedo();
       layer_combo_close();
     }},
    {ALLEGRO_KEY_Y, alt_no_ctrl_on_cell, [](E& e, const K&) { e.deleteRow(e.cursor_y); }},
    {ALLEGRO_KEY_T, no_ctrl,
     [](E& e, const K&) { e.layer_visible[e.current_layer] = !e.layer_visible[e.current_layer]; }},
    {ALLEGRO_KEY_UP, ctrl_on_cell, [](E& e, const K&) { e.insertRow(e.cursor_y); }},
    {ALLEGRO_KEY_UP, alt_no_ctrl_layers,
     [](E& e, const K&) {
       // Alt+Up inserts before the current layer; Alt+Down after it, or as the new last layer.
       e.insertLayer(e.current_layer);
       layer_combo_close();
     }},
    {ALLEGRO_KEY_DOWN, ctrl_on_cell,
     [](E& e, const K&) { e.insertRow(after(e.cursor_y, e.height())); }},
    {ALLEGRO_KEY_DOWN, alt_no_ctrl_layers,
     [](E& e, const K&) {
       // With 4 layers and current 3, after(3, 4) gives -1 (append); with current 1 it gives 2, so
       // the new layer lands right after layer 1.
       e.insertLayer(after(e.current_layer, e.layers));
       layer_combo_close();
     }},
    {ALLEGRO_KEY_R, always, [](E& e, const K&) { e.toggle_macro_recording(); }},
    {ALLEGRO_KEY_C, ctrl, [](E& e, const K& k) { e.copy_cut(ALLEGRO_KEY_C, k.shift); }},
    {ALLEGRO_KEY_X, ctrl, [](E& e, const K& k) { e.copy_cut(ALLEGRO_KEY_X, k.shift); }},
    {ALLEGRO_KEY_DELETE, always,
     [](E& e, const K& k) {
       // The floating flag is read before floating content becomes the selection; delete_marquee
       // is then asked for its own undo snapshot only when nothing was floating.
       const bool was_floating = e.floating;
       if (was_floating) e.marquee_float_to_selection();
       e.delete_marquee(k.shift, !was_floating);
     }},
    {ALLEGRO_KEY_C, always, [](E& e, const K&) { e.set_tool(TOOL_CLEAR); }},
    {ALLEGRO_KEY_F, always, [](E& e, const K&) { e.set_tool(TOOL_FILL); }},
    {ALLEGRO_KEY_G, [](const E& e, const K& k) { return e.marquee_active && !k.alt; },
     [](E& e, const K&) { e.group_marquee(false); }},
    {ALLEGRO_KEY_G, [](const E& e, const K& k) { return e.marquee_active && k.alt; },
     [](E& e, const K&) { e.group_marquee(true); }},
    {ALLEGRO_KEY_K, [](const E& e, const K&) { return e.cursor_x >= 0; },
     [](E& e, const K&) { e.set_tool(TOOL_CLONE); }},
    {ALLEGRO_KEY_L, alt_layers,
     [](E& e, const K&) {
       e.deleteLayer(e.current_layer);
       layer_combo_close();
     }},
    {ALLEGRO_KEY_M, always, [](E& e, const K&) { e.set_tool(TOOL_MACRO); }},
    {ALLEGRO_KEY_P, always, [](E& e, const K&) { e.set_tool(TOOL_PENCIL); }},
    {ALLEGRO_KEY_Q, always, [](E& e, const K&) { e.set_tool(TOOL_MARQUEE); }},
    {ALLEGRO_KEY_V, ctrl, [](E& e, const K&) { e.paste(); }},
    {ALLEGRO_KEY_V, no_ctrl,
     [](E& e, const K&) {
       // V always starts a fresh Layer Mover gesture from the current layer; the list is cleared
       // here because set_tool keeps it when the mover is chosen again.
       e.set_tool(TOOL_LAYER_MOVER);
       e.mover_from_layer = e.current_layer;
       e.mover_to_layer = -1;
       e.moved_cells.clear();
     }},
    {ALLEGRO_KEY_W, always, [](E& e, const K&) { e.set_tool(TOOL_MAGIC_WAND); }},
    {ALLEGRO_KEY_X, alt_on_cell, [](E& e, const K&) { e.deleteColumn(e.cursor_x); }},
    {ALLEGRO_KEY_LEFT, ctrl_on_cell, [](E& e, const K&) { e.insertColumn(e.cursor_x); }},
    {ALLEGRO_KEY_RIGHT, ctrl_on_cell,
     [](E& e, const K&) { e.insertColumn(after(e.cursor_x, e.width())); }},
};

}  // namespace

// Only leaving the Layer Mover for another tool forgets its moved cells; selecting the same tool
// again keeps every record.
void Iv_Leveleditor::set_tool(int id) {
  if (tool == TOOL_LAYER_MOVER && id != TOOL_LAYER_MOVER) moved_cells.clear();
  tool = id;
}

void Iv_Leveleditor::keyDown(int keycode) {
  // cell is false whenever the cursor lies past the last column or row, or before the first move
  // (-1, -1), so row and column keys do nothing there.
  const KeyContext k{shift_held(), ctrl_held(), alt_held(), tiles.contains(cursor_y, cursor_x)};
  for (const KeyRow& row : kKeyTable) {
    // A key with no matching row is ignored; the first match acts and ends the search.
    if (row.key != keycode || !row.when(*this, k)) continue;
    row.act(*this, k);
    return;
  }
}
