#include "editor/sheets/sheet_names.h"

#include <allegro5/allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/host.h"

namespace {

// Whole content of `path`, or false when it cannot be read to the end.
bool read_whole_file(const char* path, std::vector<char>& out) {
  ALLEGRO_FILE* in = al_fopen(path, "rb");
  if (!in) return false;
  out.clear();
  char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    size_t got = al_fread(in, buffer, sizeof buffer);
    out.insert(out.end(), buffer, buffer + got);
    if (got < sizeof buffer) {
      ok = !al_ferror(in);  // a short read is the end unless the stream reports an error
      break;
    }
  }
  al_fclose(in);
  return ok;
}

// Copies `source` to `target`, overwriting it. The source is read completely
// before the target is touched, so an unreadable source leaves an existing
// copy alone; a failed write removes the half-written target.
void copy_file_silently(const char* source, const std::string& target) {
  std::vector<char> bytes;
  if (!read_whole_file(source, bytes)) return;
  ALLEGRO_FILE* out = al_fopen(target.c_str(), "wb");
  if (!out) return;  // the folder does not exist or is not writable
  bool ok = al_fwrite(out, bytes.data(), bytes.size()) == bytes.size();
  ok = al_fclose(out) && ok;
  if (!ok) al_remove_filename(target.c_str());
}

bool starts_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

std::vector<std::string> readSheetNames(const char* dir, const char* ext, bool* listed) {
  std::vector<std::string> found;
  if (listed) *listed = false;
  errno = 0;  // a refusal that is not a system call failure leaves errno alone
  ALLEGRO_FS_ENTRY* listing = al_create_fs_entry(dir);
  if (!listing || !al_open_directory(listing)) {
    int error = errno;
    // Allegro refuses an existing non-directory itself, without setting errno.
    if (error == 0 && listing && al_fs_entry_exists(listing) &&
        !(al_get_fs_entry_mode(listing) & ALLEGRO_FILEMODE_ISDIR))
      error = ENOTDIR;
    std::fprintf(stderr, "failed to list directory '%s': %s\n", dir, std::strerror(error));
    if (listing) al_destroy_fs_entry(listing);
    return found;
  }

  if (listed) *listed = true;
  const std::string copy_dir = tile_sheet_copy_dir();
  while (ALLEGRO_FS_ENTRY* entry = al_read_directory(listing)) {
    const char* full_name = al_get_fs_entry_name(entry);
    ALLEGRO_PATH* path = al_create_path(full_name);
    if (!path) {
      int error = errno;
      std::fprintf(stderr, "failed to create path object for loading tile sheet '%s': %s\n",
                   full_name, std::strerror(error));
      al_destroy_fs_entry(entry);
      continue;
    }
    const char* file_name = al_get_path_filename(path);
    if (is_sheet_file_name(file_name, ext)) {
      found.push_back(full_name);
      if (!copy_dir.empty()) copy_file_silently(full_name, copy_dir + "/" + file_name);
    }
    al_destroy_path(path);
    al_destroy_fs_entry(entry);
  }
  al_close_directory(listing);
  al_destroy_fs_entry(listing);
  return found;
}

bool is_sheet_file_name(const char* file_name, const char* ext) {
  const char* dot = std::strrchr(file_name, '.');
  const char* extension = dot ? dot : "";
  return !starts_with(file_name, ".") && std::strcmp(extension, ext) == 0 &&
         starts_with(file_name, "tiles");
}

long sheet_order_key(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file_name = slash == std::string::npos ? path : path.substr(slash + 1);
  const char* after_prefix = file_name.size() >= 5 ? file_name.c_str() + 5 : "";
  return std::strtol(after_prefix, nullptr, 10);
}

bool tilesSort(const std::string& a, const std::string& b) {
  return sheet_order_key(a) < sheet_order_key(b);
}
