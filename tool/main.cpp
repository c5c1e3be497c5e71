// ivrel-tool: map files without a window. Loads and writes levels with the
// editor's own reader and writer, under the same level-type and tile rules.
//
// Exit status: 0 success; 1 the map could not be loaded or written (the
// loader's message, or the reason, on standard error); 2 usage error.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"
#include "tool/level_report.h"
#include "tool/render.h"
#include "tool/tmx/tmx_commands.h"
#include "tool/tool_options.h"

#ifndef IVREL_VERSION
#define IVREL_VERSION "0"
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int run(const ToolOptions& options) {
  if (!al_init() || !al_init_image_addon()) {
    std::fprintf(stderr, "ivrel-tool: cannot initialise Allegro\n");
    return kExitFailure;
  }
  apply_tool_options(options);
  if (options.command == ToolCommand::Import) return run_import(options);
  auto editor = std::make_unique<Iv_Leveleditor>(General::startLayers);
  levelEditor = editor.get();
  loadTileSheets(options.tiles_dir.c_str());

  // A failed load has shown its message (standard error, through the host).
  if (!editor->load(options.in_path)) return kExitFailure;

  switch (options.command) {
    case ToolCommand::Dump:
      std::cout << level_json(*editor).dump() << '\n';
      break;
    case ToolCommand::Info:
      write_level_summary(*editor, std::cout);
      break;
    case ToolCommand::Convert:
      // Converting is asked for explicitly: store asks nothing.
      if (!editor->store(options.out_path, options.out_type)) {
        std::fprintf(stderr, "ivrel-tool: cannot write %s: %s\n", options.out_path.c_str(),
                     last_save_error().c_str());
        return kExitFailure;
      }
      break;
    case ToolCommand::Render:
      return render_level_to_png(options.out_path);
    case ToolCommand::Export: return run_export(*editor, options);
    default:
      break;
  }
  std::cout.flush();
  return std::cout ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  std::string error;
  if (!parse_tool_options(argc, argv, options, error)) {
    std::fprintf(stderr, "ivrel-tool: %s\n%s", error.c_str(), tool_usage_text());
    return kExitUsage;
  }
  if (options.command == ToolCommand::Help) {
    std::fputs(tool_usage_text(), stdout);
    return 0;
  }
  if (options.command == ToolCommand::Version) {
    std::printf("ivrel-tool %s\n", IVREL_VERSION);
    return 0;
  }
  const int status = run(options);
  levelEditor = nullptr;
  return status;
}
