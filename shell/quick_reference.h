// The quick reference: a floating window listing every shortcut, keys in red
// on the left and what they do in black on the right, under a title bar.
#pragma once

namespace quib {
class QUIBWidget;
}

// Opens the window centred in the display with help_font (disabling its menu
// item). Does nothing while it is open.
void add_help();
// Closes it (enabling its menu item again). Does nothing while it is closed.
void close_help();
bool help_open();
// The title bar (whose close request closes the window) and the frame; null
// while closed.
quib::QUIBWidget* quick_reference_titlebar();
quib::QUIBWidget* quick_reference_frame();
