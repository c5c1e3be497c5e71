// Where the recovery copies live: the per-user state folder.
#pragma once

#include <string>

// "$XDG_STATE_HOME/Brackwyn/Ivrel/recovery", or "$HOME/.local/state/..."
// when XDG_STATE_HOME is unset, empty or not an absolute path (such a value
// is to be ignored). "" when neither gives a folder. Each argument may be
// null (the variable is unset).
std::string recovery_folder_for(const char* xdg_state_home, const char* home);

// recovery_folder_for with this process's environment.
std::string recovery_folder_from_environment();
