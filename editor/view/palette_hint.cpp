#include "editor/view/palette_hint.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "editor/general.h"
#include "quib/widget.h"

std::string palette_samples_folder;

namespace {

constexpr int MARGIN = 8;       // pixels from the view's top-left corner
constexpr int LINE_SPACING = 4; // pixels between lines

// `folder` as an absolute path: resolved when it exists, else put after the
// working directory as it stands ("." alone becomes the working directory).
std::string absolute_folder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (realpath(folder.empty() ? "." : folder.c_str(), resolved)) return resolved;
  if (!folder.empty() && folder[0] == '/') return folder;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return folder;
  return std::string(cwd) + "/" + folder;
}

}  // namespace

std::vector<std::string> palette_hint_lines(const std::string& tile_folder,
                                            const std::string& samples_folder) {
  std::vector<std::string> lines = {"No tile sheets in " + absolute_folder(tile_folder) +
                                    ": File > Load Tiles"};
  if (!samples_folder.empty()) lines.push_back("Sample sheets: " + samples_folder);
  return lines;
}

void draw_palette_hint(int x, int y) {
  const ALLEGRO_FONT* font = quib::getFont();
  if (!font) return;
  // The folder changes only with a load; the lines are made again only then.
  static std::string shown_for;
  static std::vector<std::string> lines;
  const std::string key = tile_load_path + '\n' + palette_samples_folder;
  if (lines.empty() || key != shown_for) {
    lines = palette_hint_lines(tile_load_path, palette_samples_folder);
    shown_for = key;
    // The end-to-end tests read what is drawn here (they see only pixels).
    if (std::getenv("IVREL_STARTUP_PROBE"))
      for (const std::string& line : lines) std::fprintf(stderr, "ivrel: palette hint: %s\n", line.c_str());
  }
  const int step = al_get_font_line_height(font) + LINE_SPACING;
  for (size_t i = 0; i < lines.size(); i++)
    al_draw_text(font, al_map_rgb(0, 0, 0), (float)(x + MARGIN), (float)(y + MARGIN + (int)i * step), 0,
                 lines[i].c_str());
}
