// The plain value records of a level: tiles, groups, the marquee/clipboard
// state, recorded macro steps and wand/fill points. All copy by value and
// compare with ==.
#pragma once

#include <cstdint>

#include "editor/model/tile.h"
#include "editor/model/tile_grid.h"
#include "editor/selection/saved_selection.h"
#include "editor/selection/shared_tile_grid.h"

// A rectangle of cells that belongs to one or more of 32 numbered groups.
struct Group {
  uint32_t flags = 0;  // bit i = member of group i+1
  int x = 0, y = 0;    // top-left cell (column, row)
  int w = 0, h = 0;    // size in cells; may shrink to 0 when rows/columns go

  bool operator==(const Group& o) const {
    return flags == o.flags && x == o.x && y == o.y && w == o.w && h == o.h;
  }
  bool operator!=(const Group& o) const { return !(*this == o); }
};

// The marquee, clipboard and floating state as one value (an undo component).
// Fields mirror the editor members of the same names, in the same order. The
// clipboard and the saved selection share their storage with the editor's
// until the editor changes them.
struct Marquee {
  int marquee_x1 = 0, marquee_y1 = 0, marquee_x2 = 0, marquee_y2 = 0;
  bool marquee_active = false;
  bool clipboard_full = false;
  SharedTileGrid clipboard;
  bool clipboard_all_layers = false;
  bool floating = false;
  int float_x = 0, float_y = 0;
  bool moving_float = false;
  int float_drag_x = 0, float_drag_y = 0;
  SavedSelection saved_selection;
  int marquee_anchor_x = 0, marquee_anchor_y = 0;
  int marquee_drag_x = 0, marquee_drag_y = 0;

  bool operator==(const Marquee& o) const {
    return marquee_x1 == o.marquee_x1 && marquee_y1 == o.marquee_y1 &&
           marquee_x2 == o.marquee_x2 && marquee_y2 == o.marquee_y2 &&
           marquee_active == o.marquee_active && clipboard_full == o.clipboard_full &&
           clipboard == o.clipboard && clipboard_all_layers == o.clipboard_all_layers &&
           floating == o.floating && float_x == o.float_x && float_y == o.float_y &&
           moving_float == o.moving_float && float_drag_x == o.float_drag_x &&
           float_drag_y == o.float_drag_y && saved_selection == o.saved_selection &&
           marquee_anchor_x == o.marquee_anchor_x && marquee_anchor_y == o.marquee_anchor_y &&
           marquee_drag_x == o.marquee_drag_x && marquee_drag_y == o.marquee_drag_y;
  }
  bool operator!=(const Marquee& o) const { return !(*this == o); }
};

// One recorded macro step.
struct _TilePlusPlus {
  int x = 0, y = 0;       // offset of the step's cell from the macro origin (column, row)
  int layer = 0;
  int number = -1;        // tile of the pencil or clone step; unused by other tools
  int sheet = -1;
  int tool = 0;
  int block_x = 0, block_y = 0, block_w = 0, block_h = 0;  // tile selector block, w/h > 0

  bool operator==(const _TilePlusPlus& o) const {
    return x == o.x && y == o.y && layer == o.layer && number == o.number && sheet == o.sheet &&
           tool == o.tool && block_x == o.block_x && block_y == o.block_y &&
           block_w == o.block_w && block_h == o.block_h;
  }
  bool operator!=(const _TilePlusPlus& o) const { return !(*this == o); }
};

// A cell position (x = column, y = row) on the fill and magic wand stacks.
struct IVR_Point {
  float x = 0, y = 0;

  bool operator==(const IVR_Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const IVR_Point& o) const { return !(*this == o); }
};
