// The window's widget tree: from top to bottom the tool bar row, the main
// row (level view | palette, each under its own combo box, with a divider the
// user drags between them) and the status row, framed by margins that are 5
// pixels wide when the window started maximised and 0 otherwise.
//
// Built once at start-up in two steps (the combo boxes exist before the tile
// sheets load, the panes after); laid out again by quib::resize(nullptr)
// after every display resize. The toolkit owns every widget once it is in
// the tree.
#pragma once

#include <string>

#include "quib/widget.h"

class Iv_Combobox;
class Iv_Splitter;

constexpr int TOOLBAR_ROW_HEIGHT = 51;  // pixels
constexpr int STATUS_ROW_HEIGHT = 30;
constexpr int COMBO_ROW_HEIGHT = 28;
constexpr int MAXIMIZED_MARGIN = 5;

extern Iv_Combobox* layerCombo;   // "Layer 0".. above the level view; picks the current layer
extern Iv_Combobox* sheetCombo;   // "Sheet 0".. above the palette; polled after every event
extern Iv_Splitter* layoutRoot;   // the only top-level widget of the window
extern Iv_Splitter* paneSplitter; // level view | palette; its divider is dragged

// Start-up step 19: the splitters and both combo boxes, the layer items for
// General::startLayers layers. `maximized_at_start` picks the margin width.
void create_layout_widgets(bool maximized_at_start);
// Start-up, once the view widgets exist: puts the tool bar, the two scroll
// panes and the status label into the tree, adds the tree to the toolkit and
// sets the split sizes. Any of them may be null (an empty pane).
void assemble_layout(quib::QUIBWidget* tool_bar, quib::QUIBWidget* level_pane, quib::QUIBWidget* palette_pane,
                     quib::QUIBWidget* status_label);
// Closes the layer combo box's list (after the layers changed under it).
void close_layer_combo();
// The layer combo box's callback: the picked index becomes the editor's
// current layer (Iv_Leveleditor::choose_layer).
void layer_callback(int i);
