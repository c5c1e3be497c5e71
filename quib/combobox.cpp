/*
 * A drop-down list that opens by growing its own height and its splitter pane, and closes by
 * shrinking both back to one row. mouseDown opens the list on a press over the closed box. On
 * later presses it scrolls through the arrow rows, picks an item and calls callback, or closes.
 * mouseMove only records hover, and the drawing uses hover for its highlights. topItem is clamped
 * to 0..lastTop() before use, so a value left stale after items change is brought back into range.
 */
#include "quib/combobox.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdio>

#include "quib/draw.h"
#include "quib/splitter.h"

using quib::QUIBWidget;

void Iv_Combobox::setNumItems(int count) {
  items.clear();
  for (int i = 0; i < count; i++) {
    char caption[20];
    // Twenty bytes hold "Layer " plus the digits and sign of any int.
    std::snprintf(caption, sizeof caption, "Layer %d", i);
    items.push_back(caption);
  }
}

// A negative maxVisible counts as 0. For example, maxVisible 7 with 3 items shows 3.
int Iv_Combobox::shown() const { return std::min(std::max(maxVisible, 0), (int)items.size()); }
// With 10 items and 7 shown, the last useful top is 3, which shows items 3..9.
int Iv_Combobox::lastTop() const { return std::max((int)items.size() - shown(), 0); }

// The splitter owning the pane the combo box sits in fixes that pane's height.
void Iv_Combobox::setPaneHeight(int h) {
  // The pane height is fixed only when the parent is a splitter panel whose splitter is an
  // Iv_Splitter; otherwise only the relayout below happens.
  if (auto* panel = dynamic_cast<Iv_Splitter_Panel*>(parent))
    if (auto* splitter = dynamic_cast<Iv_Splitter*>(panel->splitter)) splitter->setSplitSize(h, -1);
  // Lays out every top-level widget of the current layer again, so the panes below follow the new
  // height.
  quib::resize(nullptr);
}

void Iv_Combobox::close_combo() {
  open = false;
  // The pointer position is unknown again until the next move.
  hover = -4;
  height = ROW;
  setPaneHeight(ROW);
}

int Iv_Combobox::rowAt(int ax, int ay) {
  int left = 0, top = 0;
  quib::determineAbsolutePosition(this, &left, &top);
  // The differences are taken in long so that far-off points cannot wrap.
  const long dx = (long)ax - left, dy = (long)ay - top;
  // dx == width still counts as inside, but the height is exclusive. With 7 shown, dy 0..251 maps
  // to rows 0..8.
  if (dx < 0 || dy < 0 || dx > (long)(int)width || dy >= (long)(shown() + 2) * ROW) return -1;
  return (int)(dy / ROW);
}

void Iv_Combobox::mouseDown(int rx, int, int ax, int ay, int button) {
  if (button != 1) return;
  // The same press reaches the box directly and again as a notification.
  const double now = al_get_time();
  // Any press within 0.05 s of an accepted one is dropped, so the second delivery of a press
  // cannot at once close the list it just opened.
  if (now < nextClickTime) return;
  nextClickTime = now + DOUBLE_PRESS;

  const int n = shown(), count = (int)items.size();
  if (!open) {
    // rx < 0 marks the (-1, -1) broadcast of a press elsewhere, so a closed box stays closed.
    if (rx < 0) return;
    QUIBWidget* top = quib::getTopLevelParent(this);
    (top ? top : this)->raise();
    height = (float)((n + 2) * ROW);
    setPaneHeight((n + 2) * ROW);
    open = true;
    hover = -1;
    const int h = n / 2;  // the chosen item in the middle where the list allows
    // With 10 items, n 7 and h 3: selected 5 gives top max(0, 2) = 2, showing 2..8; selected 8
    // fails 11 < 10, so top is 10 - 7 = 3, showing 3..9.
    topItem = selected + h < count ? std::max(0, selected - h) : count - n;
    return;
  }
  // Clamped before any row math, so the arrows and the picked index work from a valid window.
  topItem = std::clamp(topItem, 0, lastTop());
  const int r = rowAt(ax, ay);
  // Row 0 is the up arrow, which scrolls by one item and keeps the list open.
  if (r == 0) {
    if (topItem > 0) topItem--;
    return;
  }
  // Row n + 1 is the down arrow, which stops once the last item is in view.
  if (r == n + 1) {
    if (topItem < count - n) topItem++;
    return;
  }
  // Rows 1..n are items. Because topItem <= count - n, the picked index stays below count.
  if (r > 0) {
    selected = topItem + r - 1;
    if (callback) callback(selected);
  }
  // Also reached when a press falls outside the open list (r == -1), which closes it without
  // picking.
  close_combo();
}

void Iv_Combobox::mouseMove(int rx, int, int ax, int ay) {
  if (!open) {
    // Closed, only a direct move (rx >= 0) lights the box; a broadcast move clears the hover.
    hover = rx >= 0 ? -3 : -4;
    return;
  }
  const int r = rowAt(ax, ay), n = shown();
  if (r < 0)
    hover = -4;
  else if (r == 0)
    hover = -1;
  else if (r == n + 1)
    hover = -2;
  else
    hover = std::clamp(topItem, 0, lastTop()) + r - 1;
}

// ---- Drawing ---------------------------------------------------------------------

static void text(float x, float rowTop, ALLEGRO_COLOR color, const std::string& s) {
  // No text is drawn without a font. The text is inset 4 pixels from the row's left and top.
  if (ALLEGRO_FONT* f = quib::getFont()) al_draw_text(f, color, x + 4, rowTop + 4, 0, s.c_str());
}

void Iv_Combobox::drawClosed(float x, float y) {
  quib::fillRect(x, y, x + width + 1, y + ROW, hover == -3 ? highlightColor : rowColor);
  // The glyph column sits 15 pixels left of the right edge, on a whole pixel, with an up triangle
  // above a down one.
  const float g = (float)(int)(x + width - 15);
  al_draw_filled_triangle(g, y + 2, g - 9, y + 11, g + 9, y + 11, textColor);
  al_draw_filled_triangle(g - 9, y + 16, g + 9, y + 16, g, y + 25, textColor);
  if (selected >= 0 && selected < (int)items.size()) text(x, y, textColor, items[selected]);
}

void Iv_Combobox::drawOpen(float x, float y) {
  const int n = shown(), count = (int)items.size(), first = std::clamp(topItem, 0, lastTop());
  const float c = x + width * 0.5f, right = x + width + 1;
  const ALLEGRO_COLOR pressed = al_map_rgb(0, 39, 255);

  quib::fillRect(x, y, right, y + ROW, hover == -1 ? pressed : rowColor);
  // An arrow is drawn in highlightColor when there is nothing more to scroll that way.
  al_draw_filled_triangle(c, y + 5, c - 9, y + 23, c + 9, y + 23, first > 0 ? textColor : highlightColor);

  const float d = y + (float)((n + 1) * ROW);
  quib::fillRect(x, d, right, d + ROW, hover == -2 ? pressed : rowColor);
  al_draw_filled_triangle(c, d + 23, c - 9, d + 5, c + 9, d + 5, first + n < count ? textColor : highlightColor);

  for (int i = 0; i < n; i++) {
    const int item = first + i;
    const float top = y + (float)(ROW + ROW * i);
    const bool hovered = hover == item;
    quib::fillRect(x, top, right, top + ROW, hovered ? highlightColor : rowColor);
    // The selected item is marked with a leading "*".
    text(x, top, hovered ? al_map_rgb(255, 255, 255) : textColor, (item == selected ? "*" : "") + items[item]);
  }
}

// Drawn over the neighbouring panes: the open list reaches below its own.
void Iv_Combobox::draw(int x, int y) {
  // ClipGuard puts the caller's clip back when draw returns.
  quib::ClipGuard saved;
  int sw = 0, sh = 0;
  quib::getScreenSize(&sw, &sh);
  quib::setClip(0, 0, sw + 2, sh);
  if (open)
    drawOpen((float)x, (float)y);
  else
    drawClosed((float)x, (float)y);
}
