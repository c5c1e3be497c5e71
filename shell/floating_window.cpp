/*
 * Builds floating windows. The caller sizes the body and makes a title bar, then
 * show_floating_window links body and splitter through the toolkit's new-widget parent and lays
 * the tree out.
 */
#include "shell/floating_window.h"

#include <algorithm>

#include "quib/draw.h"
#include "quib/splitter.h"
#include "quib/titlebar.h"
#include "shell/app.h"

void place_floating_window(quib::QUIBWidget* body, int w, int h) {
  const int dw = al_get_display_width(display), dh = al_get_display_height(display);
  body->x = dw / 2 - w / 2;
  // For an 800x600 display and h = 200: (300 − 100) × 0.75 = 150. A window taller than the display
  // gives a negative value, which is clamped to 0.
  body->y = std::max(0, (int)((dh / 2 - h / 2) * 0.75));
  body->width = w;
  body->height = h;
}

Iv_Titlebar* new_window_titlebar(const char* caption, quib::QUIBWidget* owner) {
  auto* titlebar = new Iv_Titlebar();
  titlebar->caption = caption;
  titlebar->fillColor = al_map_rgb(0, 0, 0);
  titlebar->owner = owner;
  titlebar->closeBox = 1;
  return titlebar;
}

void show_floating_window(quib::QUIBWidget* body, Iv_Splitter* splitter) {
  // The null parent makes body top-level. Resetting it afterwards keeps later addWidget calls from
  // landing under body.
  quib::setNewWidgetParent(nullptr);
  quib::addWidget(body);
  quib::setNewWidgetParent(body);
  quib::addWidget(splitter);
  quib::setNewWidgetParent(nullptr);
  splitter->setSplitSize(FLOATING_TITLE_HEIGHT, -1);
  quib::resize(nullptr);
}
