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

extern ComboState layer_combo;   // "Layer 0".. one per layer of the level
extern ComboState sheet_combo;   // "Sheet 0".. one per loaded tile sheet
