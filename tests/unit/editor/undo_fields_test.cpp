// Every field of an undo snapshot is brought back by undo and again by redo.
//
// The table below is written from the list of what a snapshot holds, apart
// from the code's own list (editor/undo/snapshot_fields.h): a field the code
// forgets to capture or restore fails its row here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/undo/snapshot_fields.h"
#include "tests/support/editor_fixture.h"

namespace {

// One row per snapshot field. change alters the field away from its new-level value, and changed
// reports whether the editor still shows that alteration. name must equal the name
// for_each_snapshot_field reports.
struct FieldCase {
  const char* name;
  std::function<void(Iv_Leveleditor&)> change;
  std::function<bool(const Iv_Leveleditor&)> changed;  // still shows the change
};

// Builds a saved selection from a copy of the grid with cell (1, 2) marked selected. The editor's
// own tiles stay untouched, so only saved_selection differs.
SavedSelection saved_with_cell(const Iv_Leveleditor& e) {
  TileGrid g = e.tiles;
  g.edit(1, 2, 0).flags |= TILE_FLAG_SELECTED;
  SavedSelection s;
  s.capture(g);
  return s;
}

// Rows follow the order in which for_each_snapshot_field visits the fields, since the list test
// compares names in order. The draw_solids row changes the global, not the editor argument.
const FieldCase kFields[] = {
    {"tiles", [](Iv_Leveleditor& e) { e.tiles.edit(1, 1, 1).number = 9; },
     [](const Iv_Leveleditor& e) { return e.tiles.at(1, 1, 1).number == 9; }},
    {"groups", [](Iv_Leveleditor& e) { e.groups.push_back({1, 0, 0, 1, 1}); },
     [](const Iv_Leveleditor& e) { return !e.groups.empty(); }},
    {"marquee_x1", [](Iv_Leveleditor& e) { e.marquee_x1 = 3; },
     [](const Iv_Leveleditor& e) { return e.marquee_x1 == 3; }},
    {"marquee_y1", [](Iv_Leveleditor& e) { e.marquee_y1 = 3; },
     [](const Iv_Leveleditor& e) { return e.marquee_y1 == 3; }},
    {"marquee_x2", [](Iv_Leveleditor& e) { e.marquee_x2 = 3; },
     [](const Iv_Leveleditor& e) { return e.marquee_x2 == 3; }},
    {"marquee_y2", [](Iv_Leveleditor& e) { e.marquee_y2 = 3; },
     [](const Iv_Leveleditor& e) { return e.marquee_y2 == 3; }},
    {"marquee_active", [](Iv_Leveleditor& e) { e.marquee_active = true; },
     [](const Iv_Leveleditor& e) { return e.marquee_active; }},
    {"clipboard_full", [](Iv_Leveleditor& e) { e.clipboard_full = true; },
     [](const Iv_Leveleditor& e) { return e.clipboard_full; }},
    {"clipboard", [](Iv_Leveleditor& e) { e.clipboard = TileGrid(2, 1, 1); },
     [](const Iv_Leveleditor& e) { return e.clipboard.width() == 2; }},
    {"clipboard_all_layers", [](Iv_Leveleditor& e) { e.clipboard_all_layers = true; },
     [](const Iv_Leveleditor& e) { return e.clipboard_all_layers; }},
    {"floating", [](Iv_Leveleditor& e) { e.floating = true; },
     [](const Iv_Leveleditor& e) { return e.floating; }},
    {"float_x", [](Iv_Leveleditor& e) { e.float_x = -4; },
     [](const Iv_Leveleditor& e) { return e.float_x == -4; }},
    {"float_y", [](Iv_Leveleditor& e) { e.float_y = -4; },
     [](const Iv_Leveleditor& e) { return e.float_y == -4; }},
    {"moving_float", [](Iv_Leveleditor& e) { e.moving_float = true; },
     [](const Iv_Leveleditor& e) { return e.moving_float; }},
    {"float_drag_x", [](Iv_Leveleditor& e) { e.float_drag_x = 6; },
     [](const Iv_Leveleditor& e) { return e.float_drag_x == 6; }},
    {"float_drag_y", [](Iv_Leveleditor& e) { e.float_drag_y = 6; },
     [](const Iv_Leveleditor& e) { return e.float_drag_y == 6; }},
    {"saved_selection", [](Iv_Leveleditor& e) { e.saved_selection = saved_with_cell(e); },
     [](const Iv_Leveleditor& e) { return e.saved_selection.selected(1, 2); }},
    {"marquee_anchor_x", [](Iv_Leveleditor& e) { e.marquee_anchor_x = 5; },
     [](const Iv_Leveleditor& e) { return e.marquee_anchor_x == 5; }},
    {"marquee_anchor_y", [](Iv_Leveleditor& e) { e.marquee_anchor_y = 5; },
     [](const Iv_Leveleditor& e) { return e.marquee_anchor_y == 5; }},
    {"marquee_drag_x", [](Iv_Leveleditor& e) { e.marquee_drag_x = 5; },
     [](const Iv_Leveleditor& e) { return e.marquee_drag_x == 5; }},
    {"marquee_drag_y", [](Iv_Leveleditor& e) { e.marquee_drag_y = 5; },
     [](const Iv_Leveleditor& e) { return e.marquee_drag_y == 5; }},
    {"draw_solids", [](Iv_Leveleditor&) { draw_solids[2] = false; },
     [](const Iv_Leveleditor&) { return !draw_solids[2]; }},
    {"layer_visible", [](Iv_Leveleditor& e) { e.layer_visible[1] = false; },
     [](const Iv_Leveleditor& e) { return !e.layer_visible[1]; }},
    {"changed", [](Iv_Leveleditor& e) { e.changed = true; },
     [](const Iv_Leveleditor& e) { return e.changed; }},
    {"current_layer", [](Iv_Leveleditor& e) { e.current_layer = 2; },
     [](const Iv_Leveleditor& e) { return e.current_layer == 2; }},
    {"selected_count", [](Iv_Leveleditor& e) { e.selected_count = 7; },
     [](const Iv_Leveleditor& e) { return e.selected_count == 7; }},
    {"column_selected", [](Iv_Leveleditor& e) { e.column_selected[3] = 7; },
     [](const Iv_Leveleditor& e) { return e.column_selected[3] == 7; }},
    {"row_selected", [](Iv_Leveleditor& e) { e.row_selected[3] = 7; },
     [](const Iv_Leveleditor& e) { return e.row_selected[3] == 7; }},
};

using UndoFields = EditorFixture;

// For each field: a fresh 6 x 5 x 3 level, a snapshot from push_undo, then the change. The first
// assert checks that the probe value is not already present on a new level, so undo has something
// to bring back; redo must then restore the changed value.
TEST_F(UndoFields, UndoAndRedoBringBackEveryField) {
  for (const FieldCase& f : kFields) {
    SCOPED_TRACE(f.name);
    new_level(6, 5, 3);
    ASSERT_FALSE(f.changed(*editor));
    editor->push_undo(true);
    f.change(*editor);
    ASSERT_TRUE(f.changed(*editor));
    editor->doUndo();
    EXPECT_FALSE(f.changed(*editor)) << "undo did not bring it back";
    editor->doRedo();
    EXPECT_TRUE(f.changed(*editor)) << "redo did not bring it back";
  }
}

// The code's list names exactly the fields of the table, in its order.
TEST_F(UndoFields, TheSnapshotListMatchesTheTable) {
  std::vector<std::string> listed;
  Snapshot s;
  // The visitor gets each field's name and two references, which are ignored here; only the names
  // and their order are collected.
  for_each_snapshot_field(*editor, s, [&](const char* name, auto&, auto&) { listed.push_back(name); });
  std::vector<std::string> expected;
  for (const FieldCase& f : kFields) expected.push_back(f.name);
  EXPECT_EQ(listed, expected);
}

}  // namespace
