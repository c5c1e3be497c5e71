/*
 * Helpers that read whole files the TMX code names and convert paths between folders.
 * read_whole_file checks with is_regular_file before opening, and every failure is reported as a
 * message in `error` rather than by an exception.
 */
#include "tool/tmx/tmx_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

bool is_regular_file(const std::string& path, std::string& error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // stat follows links, so a link is judged by what it points to.
    error = errno == ENOENT ? "does not exist" : std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "is a folder";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file";
    return false;
  }
  return true;
}

bool read_whole_file(const std::string& path, uint64_t max_bytes, std::string& text,
                     std::string& error) {
  if (!is_regular_file(path, error)) {
    // The path is put in front of the reason, so the caller prints it as it stands.
    error = path + " " + error;
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  text.clear();
  char buffer[65536];
  size_t got;
  bool ok = true;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // The limit is checked before appending, so `text` never grows past max_bytes; on failure it
    // keeps what was read up to then.
    if (text.size() + got > max_bytes) {
      error = path + " is larger than " + std::to_string(max_bytes >> 20) + " MiB";
      ok = false;
      break;
    }
    text.append(buffer, got);
  }
  if (ok && std::ferror(f)) {
    error = path + ": read error";
    ok = false;
  }
  std::fclose(f);
  return ok;
}

std::string folder_of_path(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

std::string resolve_path(const std::string& folder, const std::string& path) {
  const std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  // Normalising removes "." and ".." lexically, so "maps/./a/../b.png" becomes "maps/b.png"
  // without touching the disk.
  return (std::filesystem::path(folder) / p).lexically_normal().string();
}

std::string relative_path(const std::string& target, const std::string& from_folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Links are resolved for the parts that exist, so both paths are compared in the same form. When
  // they share no root, lexically_relative gives an empty path and the absolute target is returned
  // instead.
  const fs::path t = fs::weakly_canonical(fs::absolute(target, ec), ec);
  const fs::path f = fs::weakly_canonical(fs::absolute(from_folder, ec), ec);
  const fs::path rel = t.lexically_relative(f);
  return rel.empty() ? t.generic_string() : rel.generic_string();
}
