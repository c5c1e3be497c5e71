// Index:
//   widgets     - the splitters, combo boxes and the status label
//   assembly    - the tree, in the order panes are filled
//   callbacks   - layer_callback, closing the layer list
#include "shell/layout.h"

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "quib/blank.h"
#include "quib/combobox.h"
#include "quib/draw.h"
#include "quib/focus.h"
#include "quib/splitter.h"

// Built by create_layout_widgets with General::startLayers items, and picking one calls
// layer_callback. It stays null before that, which close_layer_combo checks.
Iv_Combobox* layerCombo = nullptr;
Iv_Combobox* sheetCombo = nullptr;
Iv_Splitter* layoutRoot = nullptr;
Iv_Splitter* paneSplitter = nullptr;

// The margin splitters bufferN, side by side, and the rows they hold.
static Iv_Splitter* buffer[7];  // 1..6 used
// Holds the main row in its first pane and the status row (buffer[5]) in its second; layoutRoot
// puts the tool bar row above it.
static Iv_Splitter* mid = nullptr;
// Each column stacks a combo box row over its pane: the level view on the left, the palette on the
// right.
static Iv_Splitter* leftColumn = nullptr;
static Iv_Splitter* rightColumn = nullptr;
// Chosen once in create_layout_widgets and read by assemble_layout for all six margin splitters.
static int margin = 0;  // pixels; fixed for the run

// ---- Widgets ---------------------------------------------------------------------

void create_layout_widgets(bool maximized_at_start) {
  margin = maximized_at_start ? MAXIMIZED_MARGIN : 0;
  // Index 0 is skipped so that buffer[n] is bufferN. The margin splitters and paneSplitter are
  // made with 1 (panes side by side), and the row splitters with 0.
  for (int i = 1; i <= 6; i++) buffer[i] = new Iv_Splitter(1);
  layoutRoot = new Iv_Splitter(0);
  mid = new Iv_Splitter(0);
  paneSplitter = new Iv_Splitter(1);
  leftColumn = new Iv_Splitter(0);
  rightColumn = new Iv_Splitter(0);
  // Only this divider can be dragged; the margins and row heights stay fixed.
  paneSplitter->resizable = true;
  layerCombo = new Iv_Combobox();
  layerCombo->callback = layer_callback;
  sheetCombo = new Iv_Combobox();
  layerCombo->setNumItems(General::startLayers);
}

// A margin cell: an empty widget whose line, when drawn, sits on the side that faces the content.
static Iv_Blank* filler(bool line_on_right, bool draw_line) {
  auto* blank = new Iv_Blank();
  blank->lineOnRight = line_on_right;
  blank->drawLine = draw_line;
  return blank;
}

// ---- Assembly --------------------------------------------------------------------

void assemble_layout(quib::QUIBWidget* tool_bar, quib::QUIBWidget* level_pane, quib::QUIBWidget* palette_pane,
                     quib::QUIBWidget* status_label) {
  // With no parent, layoutRoot becomes a top-level widget of the toolkit.
  quib::setNewWidgetParent(nullptr);
  quib::addWidget(layoutRoot);
  // Tool bar row.
  layoutRoot->addToFirstPane(buffer[3]);
  buffer[3]->addToFirstPane(filler(true, false));
  buffer[3]->addToSecondPane(buffer[4]);
  if (tool_bar) buffer[4]->addToFirstPane(tool_bar);
  buffer[4]->addToSecondPane(filler(false, false));
  // Status row.
  layoutRoot->addToSecondPane(mid);
  mid->addToSecondPane(buffer[5]);
  buffer[5]->addToFirstPane(filler(true, false));
  buffer[5]->addToSecondPane(buffer[6]);
  if (status_label) buffer[6]->addToFirstPane(status_label);
  buffer[6]->addToSecondPane(filler(false, false));
  // Main row: margins with their inner lines, then level view | palette.
  mid->addToFirstPane(buffer[1]);
  buffer[1]->addToFirstPane(filler(true, true));
  buffer[1]->addToSecondPane(buffer[2]);
  buffer[2]->addToFirstPane(paneSplitter);
  buffer[2]->addToSecondPane(filler(false, true));
  paneSplitter->addToFirstPane(leftColumn);
  paneSplitter->addToSecondPane(rightColumn);
  leftColumn->addToFirstPane(layerCombo);
  if (level_pane) leftColumn->addToSecondPane(level_pane);
  rightColumn->addToFirstPane(sheetCombo);
  if (palette_pane) rightColumn->addToSecondPane(palette_pane);

  quib::setFocus(mid);

  // Each margin splitter fixes its filler side to margin and passes -1 for the content side. When
  // the window started maximised, the main row gets 5-pixel strips left and right.
  buffer[1]->setSplitSize(margin, -1);
  buffer[2]->setSplitSize(-1, margin);
  buffer[3]->setSplitSize(margin, -1);
  buffer[4]->setSplitSize(-1, margin);
  buffer[5]->setSplitSize(margin, -1);
  buffer[6]->setSplitSize(-1, margin);
  // Row heights: 51 pixels of tool bar on top, 30 of status at the bottom, and 28 for each combo
  // box.
  layoutRoot->setSplitSize(TOOLBAR_ROW_HEIGHT, -1);
  mid->setSplitSize(-1, STATUS_ROW_HEIGHT);
  leftColumn->setSplitSize(COMBO_ROW_HEIGHT, -1);
  rightColumn->setSplitSize(COMBO_ROW_HEIGHT, -1);
}

// ---- Callbacks -------------------------------------------------------------------

void layer_callback(int i) {
  // Ignored while levelEditor is null.
  if (levelEditor) levelEditor->choose_layer(i);
}

void close_layer_combo() {
  if (layerCombo) layerCombo->close_combo();
}
