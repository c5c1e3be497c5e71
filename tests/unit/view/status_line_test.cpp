// The status line text as a table of states.
#include "editor/view/status_line.h"

#include <gtest/gtest.h>

#include <climits>

#include "editor/tools/tool_id.h"

namespace {

// One table entry holds a label printed on failure, the state passed to status_line_text and the
// exact text expected.
struct Row {
  const char* what;
  StatusState state;
  const char* text;
};

// A 40x25 level at scale 3, with every other field left at StatusState's defaults. The expected
// strings show that those defaults print tool Pencil, tile 0,0,#0 and no prefixes.
StatusState base() {
  StatusState s;
  s.columns = 40;
  s.rows = 25;
  s.scale = 3;
  return s;
}

// Copies base() and lets one lambda apply a row's changes, so each row states only what differs
// from the base.
template <class Change>
StatusState with(Change change) {
  StatusState s = base();
  change(s);
  return s;
}

// The first two groups differ only in their first value, so a marquee that matches both must show
// the first. The same off-view state prints 0,0 at scale 3 but -1,-1 at scale 1.
TEST(StatusLine, TextForEachState) {
  const std::vector<Group> groups = {{0x5, 2, 3, 4, 2}, {0x80000001u, 2, 3, 4, 2}, {0x2, 0, 0, 1, 1}};
  const Row rows[] = {
      {"pointer off the view at scale 3", base(),
       "Tool: Pencil     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"pointer off the view at scale 1", with([](StatusState& s) { s.scale = 1; }),
       "Tool: Pencil     Size: 40x25     Level: -1,-1     Pixel: -1,-1     Tile: 0,0,#0"},
      {"pointer on a cell", with([](StatusState& s) {
         // Pixel is the pointer divided by the scale (70/2 = 35, 33/2 = 16). Level is level_x and
         // level_y divided by it (4/2 = 2, 2/2 = 1).
         s.scale = 2;
         s.mouse_x = 70;
         s.mouse_y = 33;
         s.level_x = 4;
         s.level_y = 2;
       }),
       "Tool: Pencil     Size: 40x25     Level: 2,1     Pixel: 35,16     Tile: 0,0,#0"},
      {"tile number from sheet 0's row", with([](StatusState& s) {
         // #35 is tile_y * tiles_per_row + tile_x = 2 * 16 + 3. It appears only because
         // sheet_loaded is set, and the next row without it prints #0.
         s.sheet_loaded = true;
         s.tiles_per_row = 16;
         s.tile_x = 3;
         s.tile_y = 2;
       }),
       "Tool: Pencil     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 3,2,#35"},
      {"no sheet: tile number 0", with([](StatusState& s) {
         s.tile_x = 3;
         s.tile_y = 2;
         s.tiles_per_row = 16;
       }),
       "Tool: Pencil     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 3,2,#0"},
      {"recording, clear with shift", with([](StatusState& s) {
         // "(Recording)" comes before any tool prefix, and Shift with Clear adds "(All Layers)".
         s.recording = true;
         s.tool = TOOL_CLEAR;
         s.shift = true;
       }),
       "(Recording) (All Layers) Tool: Clear     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"marquee shift wins over alt", with([](StatusState& s) {
         // With an active marquee, Shift's "(Add)" beats Alt. The later rows drop it while
         // floating or without a marquee.
         s.tool = TOOL_MARQUEE;
         s.marquee_active = true;
         s.shift = s.alt = true;
       }),
       "(Add) Tool: Marquee     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"wand alt ctrl", with([](StatusState& s) {
         // Alt and Ctrl combine on the wand, in the order "(Subtract)" then "(Non-contiguous)".
         s.tool = TOOL_MAGIC_WAND;
         s.marquee_active = true;
         s.alt = s.ctrl = true;
       }),
       "(Subtract) (Non-contiguous) Tool: Magic Wand     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"no add while floating", with([](StatusState& s) {
         s.tool = TOOL_MARQUEE;
         s.marquee_active = s.floating = true;
         s.shift = true;
       }),
       "Tool: Marquee     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"no add without a marquee", with([](StatusState& s) {
         s.tool = TOOL_MARQUEE;
         s.shift = true;
       }),
       "Tool: Marquee     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"fill alt wins over ctrl", with([](StatusState& s) {
         // For Fill, Alt's "(Clear)" beats Ctrl, and Ctrl alone gives "(Non-contiguous)".
         s.tool = TOOL_FILL;
         s.alt = s.ctrl = true;
       }),
       "(Clear) Tool: Fill     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"fill ctrl", with([](StatusState& s) {
         s.tool = TOOL_FILL;
         s.ctrl = true;
       }),
       "(Non-contiguous) Tool: Fill     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
      {"unknown tool", with([](StatusState& s) { s.tool = 10; }),
       "Tool: ?     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0"},
  };
  for (const Row& row : rows) EXPECT_EQ(status_line_text(row.state), row.text) << row.what;

  struct GroupRow {
    int x1, y1, x2, y2;
    const char* suffix;  // "" = no group shown
  };
  // The rows check corners given in either order and corners outside the level being clamped. The
  // INT_MAX/INT_MIN pair must print no group.
  const GroupRow group_rows[] = {
      {2, 3, 5, 4, "     Group: 0x00000005"},  // the first of two equal groups
      {5, 4, 2, 3, "     Group: 0x00000005"},  // corners in any order
      {-3, -1, 0, 0, "     Group: 0x00000002"}, // clamped to the level
      {2, 3, 5, 5, ""},
      {INT_MAX, INT_MAX, INT_MIN, INT_MIN, ""},  // the empty marker: no selection, no group
  };
  for (const GroupRow& g : group_rows) {
    StatusState s = base();
    // The state holds a pointer to the local vector, which stays alive through each call.
    s.groups = &groups;
    s.marquee_x1 = g.x1;
    s.marquee_y1 = g.y1;
    s.marquee_x2 = g.x2;
    s.marquee_y2 = g.y2;
    EXPECT_EQ(status_line_text(s),
              std::string("Tool: Pencil     Size: 40x25     Level: 0,0     Pixel: 0,0     Tile: 0,0,#0") +
                  g.suffix)
        << g.x1 << "," << g.y1;
  }
}

}  // namespace
