// ivrel-tool: map files without a window. Loads and writes levels with the
// editor's own reader and writer, under the same level-type and tile rules.
// The commands are in tool_commands.h, one file each.
//
// Exit status: 0 success; 1 the map could not be loaded or written, or
// memory ran out (the reason on standard error, naming the file); 2 usage
// error.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <memory>
#include <new>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

#ifndef IVREL_VERSION
#define IVREL_VERSION "0"
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int run(const ToolOptions& options) {
  if (!al_init() || !al_init_image_addon()) {
    tool_error("", "cannot initialise Allegro");
    return kExitFailure;
  }
  apply_tool_options(options);
  auto editor = std::make_unique<Iv_Leveleditor>(General::startLayers);
  levelEditor = editor.get();
  const int status = options.command->run(*editor, options);
  levelEditor = nullptr;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  std::string error;
  if (!parse_tool_options(argc, argv, options, error)) {
    std::fprintf(stderr, "ivrel-tool: %s\n%s", error.c_str(), tool_usage_text());
    return kExitUsage;
  }
  if (options.action == ToolAction::Help) {
    std::fputs(tool_usage_text(), stdout);
    return 0;
  }
  if (options.action == ToolAction::Version) {
    std::printf("ivrel-tool %s\n", IVREL_VERSION);
    return 0;
  }
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    // The level and its buffers are gone with the stack; this message needs
    // no allocation.
    std::fprintf(stderr, "ivrel-tool: Out of Memory while %s %s\n", tool_step_doing(),
                 tool_step_file());
    return kExitFailure;
  }
}
