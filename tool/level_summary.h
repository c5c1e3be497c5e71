// `ivrel-tool info`: a few lines about a loaded level, for people.
#pragma once

#include <ostream>

class Iv_Leveleditor;

// Type, size, layers, groups and tiles used.
void write_level_summary(const Iv_Leveleditor& level, std::ostream& out);
