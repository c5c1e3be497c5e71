// The widgets of the level view: the two scroll panes with the level editor
// and the tile selector in them, and the tool bar. Created once at start-up,
// kept for the whole run (the toolkit owns them once they are in the tree).
#pragma once

#include <string>

class Iv_Label;
class Iv_Scrollpane;
class Iv_Toolbar;

extern Iv_Scrollpane* levelScrollpane;  // the level view; content: levelEditor
extern Iv_Scrollpane* tileScrollpane;   // the palette; content: tileSelector
extern Iv_Toolbar* toolbar;             // the tool bar row; also a post-draw widget
extern Iv_Label* statusLabel;           // the status row: "Status", then the status line

// Start-up step 21 (after the tile sheets): the panes, the tile selector, the
// level editor (levelEditor) and the tool bar, with the content sizes set.
void create_view_widgets();

// The pointer globals (mouse_x, mouse_y, levelX, levelY) from a pointer event
// at display (x, y): level pixels when the pointer is on the level pane.
void track_pointer_over_level(int x, int y);

// The status line, rebuilt after every event the main loop handles and
// given to statusLabel.
extern std::string status_text;
void update_status_text();

