#include "tool/png_memory.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstring>

namespace {

// A write-only ALLEGRO_FILE that appends to a byte vector (its user data).
std::vector<uint8_t>& sink(ALLEGRO_FILE* f) {
  return *static_cast<std::vector<uint8_t>*>(al_get_file_userdata(f));
}

size_t sink_write(ALLEGRO_FILE* f, const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  sink(f).insert(sink(f).end(), bytes, bytes + size);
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
  static const ALLEGRO_FILE_INTERFACE interface = make_sink_interface();
  out.clear();
  ALLEGRO_FILE* file = al_create_file_handle(&interface, &out);
  if (!file) return false;
  const bool saved = al_save_bitmap_f(file, ".png", bitmap);
  al_fclose(file);
  return saved && !out.empty();
}
