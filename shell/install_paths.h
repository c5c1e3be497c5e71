// Where an installed editor finds the files installed beside it.
#pragma once

#include <string>

// The folder of the installed sample sheets and level, found from the
// program's own place (bin/../share/ivrel/samples for any prefix), as an
// absolute path; "" when there is none (a program run from its build tree).
// Requires Allegro's system to be installed.
std::string installed_samples_folder();
