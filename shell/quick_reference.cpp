/*
 * Builds and tears down the quick reference window from help_font and the two column texts. The
 * six file-scope pointers are the only record of the open window: add_help fills them, help_open
 * and the accessors read them, and close_help frees and nulls them. The opening and closing calls
 * are bracketed by before_modal_box and after_modal_box, and the menu item stays disabled while
 * the window is up.
 */
#include "shell/quick_reference.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "editor/host.h"
#include "editor/menu_ids.h"
#include "quib/draw.h"
#include "quib/frame.h"
#include "quib/label.h"
#include "quib/splitter.h"
#include "quib/titlebar.h"
#include "shell/app.h"
#include "shell/floating_window.h"
#include "shell/modal_input.h"
#include "shell/quick_reference_text.h"

namespace {

constexpr int kKeyIndent = 35;     // pixels before each key
constexpr int kKeyColumnExtra = 75;  // key column width beyond its widest key (indent included)
constexpr int kFrameExtra = 120;   // frame width beyond both columns' widest lines
// With a 16-pixel line height, the frame is 800 pixels high.
constexpr int kLinesHigh = 50;     // frame height in lines of help_font

// The six widgets of the open window; all null while it is closed.
Iv_Frame* quickRefFrame = nullptr;
Iv_Splitter* quickRefSplitter = nullptr;
Iv_Splitter* quickRefBottomSplitter = nullptr;
Iv_Label* quickRefContent1 = nullptr;
Iv_Label* quickRefContent2 = nullptr;
Iv_Titlebar* quickRefTitlebar = nullptr;

// Returns the pixel width of the longest line under help_font; empty text gives 0.
int widest_line(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  int widest = 0;
  while (std::getline(lines, line)) widest = std::max(widest, al_get_text_width(help_font, line.c_str()));
  return widest;
}

}  // namespace

bool help_open() { return quickRefFrame != nullptr; }
quib::QUIBWidget* quick_reference_titlebar() { return quickRefTitlebar; }
quib::QUIBWidget* quick_reference_frame() { return quickRefFrame; }

void add_help() {
  // Returns when the window is already open or no font is loaded, so a second request neither
  // leaks widgets nor disables the item twice.
  if (quickRefFrame || !help_font) return;
  before_modal_box();
  disable_menu_item(HELP_QUICK_REFERENCE_ID);
  const int h = kLinesHigh * al_get_font_line_height(help_font);
  quickRefSplitter = new Iv_Splitter(0);
  quickRefBottomSplitter = new Iv_Splitter(1);
  const std::string keys = quick_reference_keys(), descriptions = quick_reference_descriptions();
  quickRefContent1 = new Iv_Label(keys, al_map_rgb(255, 0, 39));
  quickRefContent2 = new Iv_Label(descriptions, al_map_rgb(0, 0, 0));
  quickRefContent1->shadow = quickRefContent2->shadow = false;
  // Both widths size the frame, and the key width alone places the split.
  const int k = widest_line(keys), d = widest_line(descriptions);

  quickRefFrame = new Iv_Frame();
  // With keys 90 pixels wide and descriptions 600, the frame is 90 + 600 + 120 = 810 pixels wide.
  place_floating_window(quickRefFrame, k + d + kFrameExtra, h);
  quickRefFrame->rowLabel = quickRefContent1;
  quickRefContent1->labelFont = help_font;
  quickRefContent1->indent = kKeyIndent;
  quickRefContent2->labelFont = help_font;
  quickRefContent2->indent = 0;

  quickRefTitlebar = new_window_titlebar("Quick Reference", quickRefFrame);  // dragging the bar moves the window

  quickRefSplitter->addToFirstPane(quickRefTitlebar);
  quickRefSplitter->addToSecondPane(quickRefBottomSplitter);
  quickRefBottomSplitter->addToFirstPane(quickRefContent1);
  quickRefBottomSplitter->addToSecondPane(quickRefContent2);
  // In the same example, the key column is 90 + 75 = 165 pixels wide.
  quickRefBottomSplitter->setSplitSize(k + kKeyColumnExtra, -1);
  show_floating_window(quickRefFrame, quickRefSplitter);
}

void close_help() {
  if (!quickRefFrame) return;
  quickRefFrame->remove();
  // The pane pointers are read from the splitters before those are deleted, since they cannot be
  // read afterwards.
  quib::QUIBWidget* panes[] = {quickRefSplitter->firstPane, quickRefSplitter->secondPane,
                               quickRefBottomSplitter->firstPane, quickRefBottomSplitter->secondPane};
  delete quickRefTitlebar;
  delete quickRefContent1;
  delete quickRefContent2;
  delete quickRefSplitter;
  delete quickRefBottomSplitter;
  for (quib::QUIBWidget* pane : panes) delete pane;
  delete quickRefFrame;
  // Nulling the pointers makes help_open false again and lets add_help rebuild the window.
  quickRefFrame = nullptr;
  quickRefSplitter = quickRefBottomSplitter = nullptr;
  quickRefContent1 = quickRefContent2 = nullptr;
  quickRefTitlebar = nullptr;
  enable_menu_item(HELP_QUICK_REFERENCE_ID);
  after_modal_box();
}
