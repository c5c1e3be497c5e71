// The screenshot command (Enter, keypad Enter and the tool bar's button).
#pragma once

// Draws the whole level at scale 1 (empty cells transparent) and writes it as
// a PNG to the first free "Ivrel-Screenshot-NNNN.png" in $HOME, whole or not
// at all; then tells the user where it went, or why nothing was written.
// The level, the scale and the level pane are the same afterwards.
void screenshot();
