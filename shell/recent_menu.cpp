#include "shell/recent_menu.h"

#include "editor/menu_ids.h"

namespace {

constexpr size_t RECENT_CAPTION_MAX = 100;  // characters shown of a longer path

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there
// are not one (a stray continuation byte, an overlong or truncated sequence,
// a surrogate, beyond U+10FFFF).
size_t utf8_sequence_length(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t n;
  unsigned min_second = 0x80, max_second = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) min_second = 0xA0;
    if (b == 0xED) max_second = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) min_second = 0x90;
    if (b == 0xF4) max_second = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < min_second || byte(i + 1) > max_second) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string recent_caption(const std::string& path) {
  std::string caption;
  size_t characters = 0;
  for (size_t i = 0; i < path.size(); ++characters) {
    if (characters == RECENT_CAPTION_MAX) return caption + "...";
    const size_t n = utf8_sequence_length(path, i);
    if (n == 0) {
      caption += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not text: the menu shows text only
      ++i;
    } else {
      caption.append(path, i, n);
      i += n;
    }
  }
  return caption;
}

void fill_recent_submenu(ALLEGRO_MENU* submenu, const std::vector<std::string>& paths) {
  if (!submenu) return;
  // Position arguments count from 0 downwards (0 is the first item, -1 the
  // second): removing at 0 until nothing is left empties the submenu, whatever
  // it held before.
  while (al_remove_menu_item(submenu, 0)) {
  }
  for (size_t i = 0; i < paths.size(); i++)
    al_append_menu_item(submenu, recent_caption(paths[i]).c_str(), (uint16_t)(RECENT_FIRST_ID + i),
                        0, nullptr, nullptr);
}
