// ivrel-tool thumbnail MAP OUT.png SIZE: the level as `render` draws it,
// fitted into SIZE x SIZE pixels with its aspect kept (a smaller level is
// not enlarged), for file managers
// (dist/ivrel.thumbnailer runs it as "thumbnail %i %o %s").
//
// The sheets come from -tiles DIR when given; else from the map's own folder
// when it holds tile sheets (the layout `import` writes); else from the tile
// folder remembered in the editor's settings file, whose tile size is taken
// too unless -tile_size is given. No sheet at all: exit 1, nothing written.
// Solid marks are left out: a thumbnail shows the tiles.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/safe_file_write.h"
#include "editor/sheets/sheet_names.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/bitmap_lock.h"
#include "editor/view/level_picture.h"
#include "editor/view/png_encoder.h"
#include "shell/settings.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

namespace {

constexpr long kMaxSize = 4096;  // the largest SIZE taken, in pixels

// SIZE as a whole number from 1 to kMaxSize; 0 when it is anything else.
int parse_size(const std::string& text) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 1 || v > kMaxSize) return 0;
  return static_cast<int>(v);
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool holds_sheets(const std::string& folder) {
  bool listed = false;
  if (!readSheetNames(folder.c_str(), ".tga", &listed).empty()) return true;
  return listed && !readSheetNames(folder.c_str(), ".png").empty();
}

// The editor's settings file (never created here: a thumbnailer only reads).
std::string settings_file() {
  al_set_org_name("Brackwyn");
  al_set_app_name("Ivrel");
  ALLEGRO_PATH* dir = al_get_standard_path(ALLEGRO_USER_SETTINGS_PATH);
  if (!dir) return "";
  al_set_path_filename(dir, "config.txt");
  std::string file = al_path_cstr(dir, '/');
  al_destroy_path(dir);
  return file;
}

// The sheets' folder by the rule at the top; takes the remembered tile size
// on the way when that folder is the remembered one.
std::string sheet_folder(const ToolOptions& options) {
  if (options.tiles_given) return options.tiles_dir;
  const std::string own = folder_of(options.in_path);
  if (holds_sheets(own)) return own;
  read_settings_file(settings_file());  // sets tile_load_path, and the tile size when one is saved
  if (options.tile_size > 0) General::tileSize = my_tile_size = options.tile_size;
  return tile_load_path;
}

// The picture (premultiplied RGBA, as make_level_picture makes it) scaled
// to w x h straight RGBA pixels in `out`: each pixel the mean of the source
// pixels it covers (at least one), colours weighted by their alpha, so that
// edges neither darken nor fringe. False when the picture cannot be read.
bool scale_picture(ALLEGRO_BITMAP* picture, int w, int h, std::vector<uint8_t>& out) {
  const int sw = al_get_bitmap_width(picture), sh = al_get_bitmap_height(picture);
  const RgbaLock from(picture, ALLEGRO_LOCK_READONLY);
  if (!from.locked()) return false;
  out.assign((size_t)w * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    const int y0 = (int)((int64_t)y * sh / h);
    const int y1 = std::max(y0 + 1, (int)((int64_t)(y + 1) * sh / h));
    uint8_t* dst = out.data() + (size_t)y * w * 4;
    for (int x = 0; x < w; ++x, dst += 4) {
      const int x0 = (int)((int64_t)x * sw / w);
      const int x1 = std::max(x0 + 1, (int)((int64_t)(x + 1) * sw / w));
      uint64_t colour[3] = {0, 0, 0}, alpha = 0, count = 0;  // colours premultiplied
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* src = from.pixels() + (std::ptrdiff_t)sy * from.pitch() + 4 * x0;
        for (int sx = x0; sx < x1; ++sx, src += 4) {
          for (int c = 0; c < 3; ++c) colour[c] += src[c];
          alpha += src[3];
          ++count;
        }
      }
      // Straight colour = premultiplied sum x 255 / alpha sum, rounded to
      // nearest (for one pixel exactly what the PNG encoder does).
      for (int c = 0; c < 3; ++c)
        dst[c] = alpha ? (uint8_t)std::min<uint64_t>(255, (colour[c] * 255 + alpha / 2) / alpha) : 0;
      dst[3] = (uint8_t)((alpha + count / 2) / count);
    }
  }
  return true;
}

int fail(const std::string& file, const std::string& why) {
  tool_error(file, why);
  return 1;
}

}  // namespace

int run_thumbnail_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  const std::string& out_path = options.out_path;
  const int size = parse_size(options.operands.back());
  if (!size) {
    tool_error("", "thumbnail needs a SIZE from 1 to " + std::to_string(kMaxSize) + ", not '" +
                       options.operands.back() + "'");
    return 2;
  }
  const std::string sheets = sheet_folder(options);
  if (!load_map_for_tool(editor, options.in_path, sheets)) return 1;
  if (!tile_sheets_loaded())
    return fail(options.in_path, "no tile sheets to draw it with (looked in " + sheets + ")");

  const ToolStep step("drawing a thumbnail into", out_path);
  if (!al_init_primitives_addon()) return fail(out_path, "cannot initialise the primitives add-on");
  std::string error;
  const OwnedBitmap picture(make_level_picture(error));
  if (!picture) return fail(out_path, error);
  const int pw = al_get_bitmap_width(picture.get()), ph = al_get_bitmap_height(picture.get());
  // Fitted into the square; a level that already fits is not enlarged.
  const double fit = std::min({1.0, (double)size / pw, (double)size / ph});
  RgbaRows thumbnail;
  thumbnail.width = std::max(1, std::min(size, (int)(pw * fit + 0.5)));
  thumbnail.height = std::max(1, std::min(size, (int)(ph * fit + 0.5)));
  thumbnail.pitch = (std::ptrdiff_t)thumbnail.width * 4;
  std::vector<uint8_t> pixels, png;
  if (!scale_picture(picture.get(), thumbnail.width, thumbnail.height, pixels))
    return fail(out_path, "cannot read the level's picture");
  thumbnail.pixels = pixels.data();
  if (!encode_png(thumbnail, png)) return fail(out_path, "the PNG could not be encoded");
  if (!write_saved_file(out_path, png.data(), png.size(), error)) return fail(out_path, error);
  return 0;
}
