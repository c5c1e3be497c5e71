// What the quick reference lists: one row per shortcut, keys and descriptions.
#pragma once

#include <string>

// The two columns' texts: a line feed, the rows joined by line feeds, two
// line feeds. Row n is line n of both, so the columns line up; empty rows
// separate the groups.
std::string quick_reference_keys();
std::string quick_reference_descriptions();
