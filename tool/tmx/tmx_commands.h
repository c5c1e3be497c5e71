// ivrel-tool export and import: levels to TMX maps and back.
#pragma once

class Iv_Leveleditor;
struct ToolOptions;

// Writes the loaded level (with the loaded tile sheets of options.tiles_dir)
// as the TMX map options.out_path. Returns the exit status (0 or 1); a
// refusal is one line on standard error and writes nothing.
int run_export(const Iv_Leveleditor& level, const ToolOptions& options);

// Reads the TMX map options.in_path and writes options.out_path/tiles0.png,
// tiles1.png, ... and options.out_path/level.zqm of level type
// options.out_type (1 when 0). Returns the exit status (0 or 1); a refusal is
// one line on standard error and writes nothing; things skipped are one line
// each on standard error.
int run_import(const ToolOptions& options);
