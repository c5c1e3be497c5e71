/*
 * Writes and reads the sidecar text. format_recovery_info emits the format line followed by one
 * escaped key=value line per field. parse_recovery_info checks the format line, unescapes and
 * range-checks each known field, and skips unknown keys. recovery_copy_extension maps a layout to
 * the copy's file name extension.
 */
#include "editor/recovery/recovery_info.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* kFormatLine = "ivrel-recovery 1";

// Only backslash and line break are escaped, so a '=' inside a value stays as it is; the parser
// splits each line at its first '=' only.
std::string escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

bool unescape(const std::string& value, std::string& out) {
  out.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return false;
    if (value[i] == '\\') out += '\\';
    else if (value[i] == 'n') out += '\n';
    else return false;
  }
  return true;
}

// A whole decimal number within [low, high].
bool parse_number(const std::string& text, int64_t low, int64_t high, int64_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // errno catches values beyond long long and *end rejects trailing text such as "12x". strtoll
  // still accepts leading spaces and a sign, so " -3" passes when it is in range.
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

bool usable_copy_name(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

}  // namespace

std::string format_recovery_info(const RecoveryInfo& info) {
  std::string text = std::string(kFormatLine) + "\n";
  auto line = [&](const char* key, const std::string& value) {
    text += std::string(key) + "=" + escaped(value) + "\n";
  };
  line("copy", info.copy);
  line("original", info.original);
  line("original_unloadable", info.original_unloadable ? "1" : "0");
  line("level_type", std::to_string(info.level_type));
  line("layout", std::to_string(info.layout));
  line("tiles", info.tiles_folder);
  line("tile_size", std::to_string(info.tile_size));
  line("written", std::to_string(info.written));
  return text;
}

bool parse_recovery_info(const std::string& text, RecoveryInfo& into) {
  into = RecoveryInfo();
  size_t at = text.find('\n');
  if (at == std::string::npos || text.compare(0, at, kFormatLine) != 0) return false;
  bool has_copy = false, has_layout = false;
  // `at` sits on the previous '\n', so ++at moves to the next line's start; the loop stops when
  // the text ends right after a line break.
  while (++at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;  // every line ends with a line break
    const std::string line = text.substr(at, end - at);
    at = end;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = line.substr(0, eq);
    std::string value;
    if (!unescape(line.substr(eq + 1), value)) return false;
    int64_t number = 0;
    if (key == "copy") {
      into.copy = value;
      has_copy = true;
    } else if (key == "original") {
      into.original = value;
    } else if (key == "tiles") {
      into.tiles_folder = value;
    } else if (key == "level_type" || key == "layout") {
      // Both type fields accept only numbers between the values of LEVEL_TYPE_DEFAULT and
      // LEVEL_TYPE_NAMED_AREA.
      if (!parse_number(value, LEVEL_TYPE_DEFAULT, LEVEL_TYPE_NAMED_AREA, number)) return false;
      (key == "layout" ? into.layout : into.level_type) = static_cast<LEVEL_TYPE>(number);
      has_layout |= key == "layout";
    } else if (key == "original_unloadable") {
      if (!parse_number(value, 0, 1, number)) return false;
      into.original_unloadable = number == 1;
    } else if (key == "tile_size") {
      if (!parse_number(value, 0, 1 << 20, number)) return false;
      into.tile_size = static_cast<int>(number);
    } else if (key == "written") {
      // strtoll saturates with ERANGE, so a number beyond the int64 range fails through the errno
      // check.
      if (!parse_number(value, INT64_MIN, INT64_MAX, number)) return false;
      into.written = number;
    }
  }
  // Absent fields keep their RecoveryInfo defaults, but copy and layout must appear. When a key
  // repeats, its last line wins.
  return has_copy && has_layout && usable_copy_name(into.copy);
}

const char* recovery_copy_extension(LEVEL_TYPE layout) {
  switch (layout) {
    case LEVEL_TYPE_MAP: return "map";
    case LEVEL_TYPE_AREA: return "area";
    case LEVEL_TYPE_NAMED_AREA: return "named-area";
    // Every layout not listed above gets "zqm".
    default: return "zqm";
  }
}
