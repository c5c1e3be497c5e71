// Running out of memory inside Allegro, made a std::bad_alloc like anywhere else.
//
// Allegro hands back a memory bitmap even when the memory for its pixels could
// not be had: the bitmap pointer is valid, its pixels are not, and the first
// lock of it ends the process with an assertion. Its image decoders make such
// a bitmap and lock it at once, before the caller sees anything. These two
// helpers stand between the program and those calls.
#pragma once

#include <cstddef>

struct ALLEGRO_BITMAP;

// al_create_bitmap(width, height) with the new-bitmap flags and format as they
// stand. Throws std::bad_alloc when any memory Allegro asked for while making
// it was refused (the half-made bitmap is destroyed); never returns a bitmap
// without pixels. nullptr only when Allegro refuses for another reason.
ALLEGRO_BITMAP* create_checked_bitmap(int width, int height);

// Throws std::bad_alloc unless `bytes` can be allocated now: they are
// allocated and given back at once. Made just before a call into Allegro that
// will allocate that much and use it unchecked (decoding an image of known
// size), so that the call finds the memory the check found.
void ensure_memory_available(size_t bytes);
