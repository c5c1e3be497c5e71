#include "tool/tool_step.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"

namespace {

const ToolStep* innermost = nullptr;  // written by ToolStep, read by the accessors

// The innermost step an exception left, copied without allocating (memory may
// be what ran out). Empty `left_doing` = none.
char left_doing[64];
char left_file[4096];

}  // namespace

ToolStep::ToolStep(const char* doing, std::string file)
    : outer_(innermost),
      doing_(doing),
      file_(std::move(file)),
      exceptions_at_start_(std::uncaught_exceptions()) {
  innermost = this;
}

ToolStep::~ToolStep() {
  if (std::uncaught_exceptions() > exceptions_at_start_ && !left_doing[0]) {
    std::snprintf(left_doing, sizeof left_doing, "%s", doing_);
    std::snprintf(left_file, sizeof left_file, "%s", file_.c_str());
  }
  innermost = outer_;
}

const char* tool_step_doing() {
  if (innermost) return innermost->doing_;
  return left_doing[0] ? left_doing : "working";
}

const char* tool_step_file() {
  if (innermost) return innermost->file_.c_str();
  return left_doing[0] ? left_file : "";
}

void tool_error(const std::string& file, const std::string& message) {
  if (file.empty())
    std::fprintf(stderr, "ivrel-tool: %s\n", message.c_str());
  else
    std::fprintf(stderr, "ivrel-tool: %s: %s\n", file.c_str(), message.c_str());
}

bool load_map_for_tool(Iv_Leveleditor& editor, const std::string& path,
                       const std::string& tiles_dir) {
  {
    const ToolStep step("loading tile sheets from", tiles_dir);
    loadTileSheets(tiles_dir.c_str());
  }
  const ToolStep step("loading", path);
  editor.streams_allowed = true;  // a map may come through a pipe
  return editor.load(path);
}
