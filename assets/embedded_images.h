// The images compiled into the program: PNG files from assets/images/, drawn by
// assets/draw_images.py, embedded byte for byte when the program is built.
// Each `<name>_png` holds the whole PNG file and `<name>_png_len` its length
// in bytes; load one with al_open_memfile + al_load_bitmap_f.
#pragma once

// Tool icons: 64x64 RGBA, black glyphs on transparent.
extern const unsigned char pencil_png[];         // a pencil
extern const unsigned int pencil_png_len;
extern const unsigned char clear_png[];          // a bold X
extern const unsigned int clear_png_len;
extern const unsigned char clone_png[];          // two head-and-shoulders silhouettes
extern const unsigned int clone_png_len;
extern const unsigned char fill_png[];           // a paint brush
extern const unsigned int fill_png_len;
extern const unsigned char macro_png[];          // a play triangle
extern const unsigned int macro_png_len;
extern const unsigned char magic_wand_png[];     // a wand with a star
extern const unsigned int magic_wand_png_len;
extern const unsigned char marquee_png[];        // scissors
extern const unsigned int marquee_png_len;
extern const unsigned char mover_png[];          // a double-headed vertical arrow
extern const unsigned int mover_png_len;
extern const unsigned char record_png[];         // a ring
extern const unsigned int record_png_len;
extern const unsigned char screenshot_png[];     // a framed picture
extern const unsigned int screenshot_png_len;
extern const unsigned char solids_png[];         // a walking figure
extern const unsigned int solids_png_len;
extern const unsigned char toggle_layer_png[];   // an eye with the letter T
extern const unsigned int toggle_layer_png_len;
extern const unsigned char toggle_solids_png[];  // an eye with the letter S
extern const unsigned int toggle_solids_png_len;

// Window icon: 48x48 RGB.
extern const unsigned char icon_png[];
extern const unsigned int icon_png_len;
// Mouse cursor: 32x32 RGBA, hot spot at (0, 0).
extern const unsigned char mouse_cursor_png[];
extern const unsigned int mouse_cursor_png_len;
// Level markers: moved tile 7x9 RGBA, solid cell 11x11 RGBA.
extern const unsigned char moved_tile_png[];
extern const unsigned int moved_tile_png_len;
extern const unsigned char solid_png[];
extern const unsigned int solid_png_len;
