/*
 * Decodes the PNG images compiled into the program into Allegro bitmaps. The tool icons get linear
 * filtering. The window icon and the mouse cursor are decoded as memory bitmaps, handed on, then
 * destroyed. The two level markers stay loaded. Each decode wraps the embedded bytes in an Allegro
 * memory file for the image add-on, and load_window_icon also connects the window-state watcher,
 * so it needs the display.
 */
#include "shell/images.h"

#include <allegro5/allegro_memfile.h>

#include "assets/embedded_images.h"
#include "editor/view/bitmap_lock.h"
#include "shell/app.h"
#include "shell/gtk_window.h"

struct EmbeddedPng {
  const unsigned char* data;
  // Read through the pointer only when decode runs.
  const unsigned int* size;
};

// In ToolIcon order.
static const EmbeddedPng TOOL_ICON_PNGS[TOOL_ICON_COUNT] = {
    {pencil_png, &pencil_png_len},         {clear_png, &clear_png_len},
    {clone_png, &clone_png_len},           {fill_png, &fill_png_len},
    {macro_png, &macro_png_len},           {magic_wand_png, &magic_wand_png_len},
    {marquee_png, &marquee_png_len},       {mover_png, &mover_png_len},
    {record_png, &record_png_len},         {screenshot_png, &screenshot_png_len},
    {solids_png, &solids_png_len},         {toggle_layer_png, &toggle_layer_png_len},
    {toggle_solids_png, &toggle_solids_png_len},
};

// Decodes with the file type identified from the content.
static ALLEGRO_BITMAP* decode(const unsigned char* data, unsigned int size, const char* type) {
  // The memory file is opened read-only, so the embedded bytes are not written despite the cast.
  ALLEGRO_FILE* file = al_open_memfile((void*)data, size, "rb");
  if (!file) return nullptr;
  // load_embedded_png passes ".png"; the tool icons pass nullptr and rely on content detection.
  ALLEGRO_BITMAP* bitmap = al_load_bitmap_f(file, type);
  al_fclose(file);
  return bitmap;
}

ALLEGRO_BITMAP* load_embedded_png(const unsigned char* data, unsigned int size) {
  return decode(data, size, ".png");
}

bool load_tool_icons() {
  const int flags = al_get_new_bitmap_flags();
  // The previous flags are restored after the loop, so linear filtering applies only to the tool
  // icons.
  al_set_new_bitmap_flags(flags | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
  bool all = true;
  for (int i = 0; i < TOOL_ICON_COUNT; i++) {
    tool_icons[i] = decode(TOOL_ICON_PNGS[i].data, *TOOL_ICON_PNGS[i].size, nullptr);
    // A failure does not stop the loop: every slot is written, failed ones with null.
    all = all && tool_icons[i];
  }
  al_set_new_bitmap_flags(flags);
  return all;
}

// An image only read back by the program (the window icon, the cursor): in
// memory, so that reading it needs no round trip through OpenGL.
static ALLEGRO_BITMAP* load_embedded_png_to_memory(const unsigned char* data, unsigned int size) {
  // in_memory stays alive through the decode below.
  const NewMemoryBitmaps in_memory;
  return load_embedded_png(data, size);
}

void load_window_icon() {
  ALLEGRO_BITMAP* icon = load_embedded_png_to_memory(icon_png, icon_png_len);
  // The window-state watcher is connected whether or not the icon decoded.
  watch_window_state(display);
  if (icon) {
    set_icon_linux(display, icon);
    // set_icon_linux has already turned the bitmap into XPM text, so it can go now even though GTK
    // applies the icon later.
    al_destroy_bitmap(icon);
  }
}

void load_mouse_cursor() {
  ALLEGRO_BITMAP* arrow = load_embedded_png_to_memory(mouse_cursor_png, mouse_cursor_png_len);
  if (!arrow) return;
  // The hot spot is the top-left pixel; the bitmap is no longer needed once the cursor exists.
  mouse_cursor = al_create_mouse_cursor(arrow, 0, 0);
  if (mouse_cursor) al_set_mouse_cursor(display, mouse_cursor);
  al_destroy_bitmap(arrow);
}

void load_markers() {
  moved_tile_bmp = load_embedded_png(moved_tile_png, moved_tile_png_len);
  // A failed decode leaves the marker null.
  solid_bmp = load_embedded_png(solid_png, solid_png_len);
}
