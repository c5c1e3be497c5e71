/*
 * Encodes a bitmap to PNG in memory by handing Allegro's PNG saver a custom ALLEGRO_FILE whose one
 * real operation is write, which appends to a vector. Read, seek and ungetc fail, tell and size
 * report the bytes so far, and close and flush do nothing. A bad_alloc during a write becomes a
 * failed write and is rethrown by encode_png once the file is closed.
 */
#include "tool/png_memory.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstring>
#include <new>

namespace {

// A write-only ALLEGRO_FILE that appends to a byte vector. Running out of
// memory is a failed write (an exception must not cross the C encoder) and
// is remembered, so that encode_png can throw it once the encoder is done.
struct Sink {
  std::vector<uint8_t>& bytes;
  bool out_of_memory = false;
};

std::vector<uint8_t>& sink(ALLEGRO_FILE* f) { return static_cast<Sink*>(al_get_file_userdata(f))->bytes; }

size_t sink_write(ALLEGRO_FILE* f, const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  try {
    // Returning 0 on bad_alloc shows the encoder a failed write instead of letting the exception
    // unwind through C code.
    sink(f).insert(sink(f).end(), bytes, bytes + size);
  } catch (const std::bad_alloc&) {
    static_cast<Sink*>(al_get_file_userdata(f))->out_of_memory = true;
    return 0;
  }
  return size;
}
size_t sink_read(ALLEGRO_FILE*, void*, size_t) { return 0; }
bool sink_close(ALLEGRO_FILE*) { return true; }
bool sink_flush(ALLEGRO_FILE*) { return true; }
int64_t sink_tell(ALLEGRO_FILE* f) { return (int64_t)sink(f).size(); }
bool sink_seek(ALLEGRO_FILE*, int64_t, int) { return false; }
bool sink_eof(ALLEGRO_FILE*) { return false; }
int sink_error(ALLEGRO_FILE*) { return 0; }
const char* sink_errmsg(ALLEGRO_FILE*) { return ""; }
void sink_clearerr(ALLEGRO_FILE*) {}
int sink_ungetc(ALLEGRO_FILE*, int) { return -1; }
off_t sink_size(ALLEGRO_FILE* f) { return (off_t)sink(f).size(); }

ALLEGRO_FILE_INTERFACE make_sink_interface() {
  ALLEGRO_FILE_INTERFACE i;
  std::memset(&i, 0, sizeof i);
  i.fi_fclose = sink_close;
  i.fi_fread = sink_read;
  i.fi_fwrite = sink_write;
  i.fi_fflush = sink_flush;
  i.fi_ftell = sink_tell;
  i.fi_fseek = sink_seek;
  i.fi_feof = sink_eof;
  i.fi_ferror = sink_error;
  i.fi_ferrmsg = sink_errmsg;
  i.fi_fclearerr = sink_clearerr;
  i.fi_fungetc = sink_ungetc;
  i.fi_fsize = sink_size;
  return i;
}

}  // namespace

bool encode_png(ALLEGRO_BITMAP* bitmap, std::vector<uint8_t>& out) {
  // One interface table serves every call; each call's own state travels in the Sink passed as
  // userdata.
  static const ALLEGRO_FILE_INTERFACE interface = make_sink_interface();
  out.clear();
  Sink target{out};
  ALLEGRO_FILE* file = al_create_file_handle(&interface, &target);
  if (!file) return false;
  const bool saved = al_save_bitmap_f(file, ".png", bitmap);
  al_fclose(file);
  // Thrown only after al_fclose, so the handle is released before the exception leaves.
  if (target.out_of_memory) throw std::bad_alloc();
  // An encoder that reports success but writes no bytes still counts as a failure.
  return saved && !out.empty();
}
