/*
 * Holds the shortcut table and turns either field of it into one column text. Both columns walk
 * the same rows in the same order, so line n of the keys always faces line n of the descriptions.
 */
#include "shell/quick_reference_text.h"

namespace {

// One shortcut: the keys to press and what they do. Both fields are empty in a separator row.
struct Row {
  const char* key;
  const char* description;
};

// Empty rows separate the groups.
const Row kRows[] = {
    {"P", "Switch to the pencil tool (RMB to pick tile)"},
    {"F", "Switch to fill tool (Alt for clear fill, Ctrl for non-contiguous, RMB to test visible layers)"},
    {"C", "Switch to the clear tool (Shift clears all layers)"},
    {"S", "Switch to the solids tool"},
    {"K", "Switch to the clone tool"},
    {"V", "Switch to the layer mover tool"},
    {"M", "Switch to the macro tool"},
    {"R", "Start/stop recording a macro"},
    {"", ""},
    {"Q", "Switch to the marquee tool (Shift to add, Alt to subtract)"},
    {"W", "Switch to the magic wand tool (Shift to add, Alt to subtract, Ctrl for non-contiguous, RMB to "
          "test visible layers)"},
    {"Ctrl+A", "Select all"},
    {"Ctrl+D", "Select none"},
    {"Ctrl+Shift+I", "Invert selection"},
    {"Ctrl+C", "Copy (Shift for all layers)"},
    {"Ctrl+X", "Cut (Shift for all layers)"},
    {"Delete", "Delete (Shift for all layers)"},
    {"Ctrl+V", "Paste"},
    {"", ""},
    {"G", "Add a group (using marquee)"},
    {"Alt+G", "Delete a group (using marquee)"},
    {"", ""},
    {"T", "Toggle current layer drawing"},
    {"Ctrl+T", "Toggle current layer solids drawing"},
    {"", ""},
    {"F1\u2192F12", "Jump to layer/Toggle layer visibility"},
    {"1\u21920", "Set the scale factor"},
    {"", ""},
    {"Ctrl+Left", "Insert a column at the cursor"},
    {"Ctrl+Right", "Insert a column after the cursor"},
    {"Alt+X", "Delete the column at the cursor"},
    {"Ctrl+Up", "Insert a row at the cursor"},
    {"Ctrl+Down", "Insert a row after the cursor"},
    {"Alt+Y", "Delete the row at the cursor"},
    {"Alt+Up", "Insert a layer before the current layer"},
    {"Alt+Down", "Insert a layer after the current layer"},
    {"Alt+L", "Delete the current layer"},
    {"", ""},
    {"Ctrl+N", "Start a new map"},
    {"Ctrl+O", "Open a map"},
    {"Ctrl+S", "Save the map"},
    {"Ctrl+Shift+S", "Save the map with a new name"},
    {"", ""},
    {"Ctrl+Z", "Undo"},
    {"Ctrl+Y", "Redo"},
    {"", ""},
    {"Enter", "Save a screenshot as PNG (Ivrel-Screenshot-####.png)"},
};

// The member pointer picks which field is gathered. Rows "P", "" and "F" give "\nP\n\nF\n\n": the
// empty row still takes a line, which keeps the columns aligned. The leading line feed leaves a
// blank first line in both columns.
std::string column(const char* Row::*field) {
  std::string text = "\n";
  bool first = true;
  for (const Row& row : kRows) {
    // A line feed goes before every row but the first, so n rows are joined by n - 1 line feeds.
    if (!first) text += "\n";
    text += row.*field;
    first = false;
  }
  return text + "\n\n";
}

}  // namespace

// Both columns come from the same table, so their line counts are always equal.
std::string quick_reference_keys() { return column(&Row::key); }
std::string quick_reference_descriptions() { return column(&Row::description); }
