// What the shell keeps for the widgets the editor talks to through its host
// functions (layer and sheet lists, the two scroll panes, the tile selector).
// The toolkit widgets read and write these values once they exist; until
// then the shell still keeps them so the editor and the keys stay consistent.
#pragma once

#include <string>
#include <vector>

struct ComboState {
  std::vector<std::string> items;
  int selected = 0;  // index into items
};

struct PaneState {
  int content_w = 0, content_h = 0;  // display pixels
  float scroll_x = 0, scroll_y = 0;  // top-left of the visible part, display pixels
};

extern ComboState layer_combo;   // "Layer 0".. one per layer of the level
extern ComboState sheet_combo;   // "Sheet 0".. one per loaded tile sheet
extern PaneState level_pane;     // the level view
extern PaneState tile_pane;      // the tile palette

// The tile selector's selection: anchor cell (x, y) and signed extent (w, h)
// in tiles of the palette; a negative extent reaches left of / above the anchor.
struct TileSelection {
  int x = 0, y = 0, w = 1, h = 1;
};
extern TileSelection tile_selection;
