// What ivrel-tool is doing and the file it is about, so that every message
// can name that file ("ivrel-tool: FILE: message") and running out of memory
// can say what failed ("Out of Memory while loading FILE").
#pragma once

#include <string>

class Iv_Leveleditor;

// Marks a step for its lifetime; steps nest, the innermost one counts. A step
// left by an exception (std::bad_alloc) is remembered, so that the handler,
// after the stack has unwound, can still say what was being done.
class ToolStep {
 public:
  ToolStep(const char* doing, std::string file);  // doing: "loading", "saving", ...
  ~ToolStep();
  ToolStep(const ToolStep&) = delete;
  ToolStep& operator=(const ToolStep&) = delete;

 private:
  const ToolStep* outer_;
  const char* doing_;
  std::string file_;
  int exceptions_at_start_;
  friend const char* tool_step_doing();
  friend const char* tool_step_file();
};

// The innermost live step's verb and file; outside every step, those of the
// innermost step an exception left; else "working" and "".
const char* tool_step_doing();
const char* tool_step_file();

// "ivrel-tool: FILE: message" on standard error; without "FILE: " when
// `file` is empty.
void tool_error(const std::string& file, const std::string& message);

// Loads the tile sheets of `tiles_dir` (they decide tile numbers), then the
// map `path` into `editor` as the step "loading". False after the loader's
// message, which names the file.
bool load_map_for_tool(Iv_Leveleditor& editor, const std::string& path,
                       const std::string& tiles_dir);
