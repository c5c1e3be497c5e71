// ivrel-tool render MAP OUT: the whole level as a PNG picture (scale 1).
#include <allegro5/allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"
#include "tool/render.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

namespace {

// "0", "0 and 3", "0, 2 and 3".
std::string listed(const std::vector<int>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += std::to_string(numbers[i]);
  }
  return text;
}

// The sheets that tiles of the level are on, ascending.
std::vector<int> sheets_used(const Iv_Leveleditor& level) {
  std::vector<bool> used;
  for (const _Tile& t : level.tiles.records()) {
    const bool tile = t.sheet >= 0 && (t.number >= 0 || t.number == TILE_NUMBER_UNKNOWN);
    if (!tile) continue;
    if (static_cast<size_t>(t.sheet) >= used.size()) used.resize(static_cast<size_t>(t.sheet) + 1);
    used[static_cast<size_t>(t.sheet)] = true;
  }
  std::vector<int> sheets;
  for (size_t s = 0; s < used.size(); ++s)
    if (used[s]) sheets.push_back(static_cast<int>(s));
  return sheets;
}

}  // namespace

int run_render_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  const ToolStep step("rendering", options.out_path);
  // A picture of the marks alone is no picture of the level: refused, as
  // export refuses it. Some sheets missing draws the others, with a warning.
  const std::vector<int> used = sheets_used(editor);
  std::vector<int> missing;
  for (int s : used)
    if (static_cast<size_t>(s) >= tileSheets.size()) missing.push_back(s);
  const std::string sheet_words = missing.size() == 1 ? "sheet " : "sheets ";
  if (!used.empty() && tileSheets.empty()) {
    std::fprintf(stderr, "ivrel-tool: cannot render %s: the level has tiles on %s%s and no tile "
                         "sheet is loaded from %s (-tiles DIR)\n",
                 options.out_path.c_str(), sheet_words.c_str(), listed(missing).c_str(),
                 options.tiles_dir.c_str());
    return 1;
  }
  if (!missing.empty())
    tool_error(options.out_path, sheet_words + listed(missing) + (missing.size() == 1 ? " is" : " are") +
                                     " not loaded from " + options.tiles_dir +
                                     ": the tiles on " + (missing.size() == 1 ? "it" : "them") +
                                     " are not drawn");
  // The picture in the byte order PNG rows have, so that encoding it needs
  // no converted copy (as large as the picture) besides.
  al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
  return render_level_to_png(options.out_path);
}
