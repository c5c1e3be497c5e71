// Leaving the program.
#pragma once

// Asks "Confirm Exit" when the level has unsaved changes. Returns false when
// the user declined (the program goes on). Otherwise remembers the window's
// place and size, releases the tool icons, writes the settings file and
// returns true: the caller then returns from main.
bool confirm_exit_and_save_settings();
