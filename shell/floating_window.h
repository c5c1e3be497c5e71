// Floating windows over the main window (the quick reference and the input
// boxes): a body widget added as a top-level widget, centred, whose child is
// a splitter with a title bar in its first pane.
#pragma once

class Iv_Splitter;
class Iv_Titlebar;
namespace quib {
class QUIBWidget;
}

constexpr int FLOATING_TITLE_HEIGHT = 28;  // pixels of the title bar row

// Gives `body` the size w x h and places it centred across the display and
// three quarters of the way down to the centre: x = display width / 2 - w / 2,
// y = max(0, (display height / 2 - h / 2) * 0.75 truncated), integer halves.
void place_floating_window(quib::QUIBWidget* body, int w, int h);
// A black title bar showing `caption`, with a close box; dragging it moves `owner`.
Iv_Titlebar* new_window_titlebar(const char* caption, quib::QUIBWidget* owner);
// Adds `body` as a top-level widget with `splitter` as its child, fixes the
// splitter's first pane at the title bar row's height and lays the tree out.
void show_floating_window(quib::QUIBWidget* body, Iv_Splitter* splitter);
